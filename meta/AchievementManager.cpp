/*
 * Turns game events into achievement progress and pays out rewards. Process queues each message, a
 * delayed coroutine counts the queue through the achievement groups, and MessageProcessingEvent
 * carries the merged result to the manager's ReportProgress, which passes it to the validation
 * service, the remote achievements and its own listeners. Both classes work on the same
 * achievementGroups_ vector, owned by the manager and reached by the processor through a pointer.
 * The manager's Destroy must run while the user still exists, because leftover messages are
 * counted for that user.
 */
#include "meta/AchievementManager.h"

#include <algorithm>
#include <map>
#include <string>
#include <typeindex>
#include <utility>

#include "backend/services/IValidationService.h"
#include "core/app/CoroutineManager.h"
#include "core/events/GameEventMessenger.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Rewards.h"
#include "meta/achievements/IRemoteAchievements.h"
#include "meta/achievements/MatchProgressEvents.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"

namespace brenmoor {

// ---- the message processor ----

AchievementMessageProcessor::AchievementMessageProcessor(IMainController& mainController,
                                                         MatchProgressEvents* gameManager,
                                                         std::vector<AchievementGroup>& achievementGroups,
                                                         std::function<bool()> hasLocalUser)
    : mainController_(&mainController),
      gameManager_(gameManager),
      achievementGroups_(&achievementGroups),
      hasLocalUser_(std::move(hasLocalUser)) {
    GameEventMessenger::Subscribe(this, &AchievementMessageProcessor::Process);
    if (gameManager_ != nullptr) {
        gameCreated_ = gameManager_->GameCreatedEvent.Subscribe([this] { OnGameCreated(); });
        // Counted once the match's outcome is known, though the match still runs.
        scoreRegistered_ = gameManager_->GameScoreRegisteredEvent.Subscribe([this] { TryStartMessageProcessing(); });
        // This and the score trigger start a run although paused_ is still set. If the score's run
        // is still waiting, the second trigger does nothing and that run counts whatever is queued
        // by then.
        matchEnd_ = gameManager_->MatchEndEvent.Subscribe([this] { TryStartMessageProcessing(); });
        gameDestroyed_ = gameManager_->GameDestroyedEvent.Subscribe([this] { OnGameDestroyed(); });
    }
}

AchievementMessageProcessor::~AchievementMessageProcessor() {
    if (!destroyed_) GameEventMessenger::Unsubscribe(this, &AchievementMessageProcessor::Process);
    messageProcessor_.Stop();
}

void AchievementMessageProcessor::Process(const GameEventMessagePtr& message) {
    if (message == nullptr || destroyed_) return;
    messageQueue_.push_back(message);
    if (!paused_) TryStartMessageProcessing();
}

// Keeps one run waiting at a time, and later messages join its batch: those published at 0 s and
// 0.1 s are both counted at about 0.25 s. The queue is not checked here; a run over an empty queue
// raises the event with an empty list, which ReportProgress ignores.
void AchievementMessageProcessor::TryStartMessageProcessing() {
    if (destroyed_ || messageProcessor_.IsRunning()) return;
    messageProcessor_ = CoroutineManager::StartCoroutine(ProcessAfterTick());
}

engine::Routine AchievementMessageProcessor::ProcessAfterTick() {
    co_await engine::WaitRealSeconds{ACHIEVEMENT_TICK_TIME};
    ProcessMessages();
    // Cleared from inside the coroutine it refers to, because TryStartMessageProcessing returns
    // early while the handle still counts as running, and the restart below would then do nothing.
    messageProcessor_.Reset();
    // Messages published while the batch was counted start the next one.
    if (!messageQueue_.empty() && !paused_) TryStartMessageProcessing();
}

// Offers every message to every group and merges the records, one per achievement in order of
// first growth. The smallest previous value wins: if two messages take an achievement from 3 to 5
// and from 5 to 6, the single record says 3, and the new value is read from the achievement
// itself.
void AchievementMessageProcessor::ProcessMessages() {
    // Taken out first: a listener of the batch may publish messages of its own.
    std::deque<GameEventMessagePtr> batch;
    batch.swap(messageQueue_);
    std::vector<AchievementProgressRecord> merged;
    std::map<Achievement*, std::size_t> index;
    for (const GameEventMessagePtr& message : batch) {
        for (AchievementGroup& group : *achievementGroups_) {
            for (const AchievementProgressRecord& record : group.TryProgress(*message)) {
                // The size passed here is the position push_back will fill; for an achievement
                // already present, emplace leaves the stored position as it was.
                const auto [it, added] = index.emplace(record.achievement, merged.size());
                if (added)
                    merged.push_back(record);
                else
                    merged[it->second].previous = std::min(merged[it->second].previous, record.previous);
            }
        }
    }
    MessageProcessingEvent(merged);
}

void AchievementMessageProcessor::OnGameCreated() { paused_ = true; }

void AchievementMessageProcessor::OnGameDestroyed() {
    paused_ = false;
    TryStartMessageProcessing();
}

// Ends the subscriptions and the waiting run first, then counts the leftovers at once instead of
// after the tick. Listeners of MessageProcessingEvent must therefore still be subscribed when this
// is called. Without a local user the queue is discarded uncounted.
void AchievementMessageProcessor::Destroy() {
    if (destroyed_) return;
    GameEventMessenger::Unsubscribe(this, &AchievementMessageProcessor::Process);
    gameCreated_.Unsubscribe();
    scoreRegistered_.Unsubscribe();
    matchEnd_.Unsubscribe();
    gameDestroyed_.Unsubscribe();
    CoroutineManager::StopCoroutineAndSetToNull(messageProcessor_);
    // What is left still counts while there is a user to count it for.
    if (!messageQueue_.empty() && hasLocalUser_ && hasLocalUser_()) ProcessMessages();
    messageQueue_.clear();
    destroyed_ = true;
}

// ---- the manager ----

namespace {

// Joins resource rewards as name:count pairs, such as "gold:50,gem:2". Null rewards and other
// kinds are skipped, so the text can be empty, and the caller then leaves the parameter out.
std::string RewardsText(const std::vector<std::shared_ptr<const Reward>>& rewards) {
    std::string text;
    for (const auto& reward : rewards) {
        const auto* resource = dynamic_cast<const ResourceReward*>(reward.get());
        if (resource == nullptr) continue;
        if (!text.empty()) text += ",";
        text += resource->name() + ":" + std::to_string(resource->count);
    }
    return text;
}

}  // namespace

AchievementManager::AchievementManager(IMainController& mainController, MatchProgressEvents* gameManager,
                                       IValidationService* validationService, IRemoteAchievements* remoteAchievements,
                                       BrenmoorLocalUser* currentUser)
    : mainController_(&mainController), validationService_(validationService), remoteAchievements_(remoteAchievements) {
    if (DescriptionDatabase::HasInstance()) {
        DescriptionDatabase& database = DescriptionDatabase::instance();
        achievementItemDescription_ = database.FindDescription<AchievementItemDescription>();
        for (const AchievementDescription& description : database.FindDescriptions<AchievementDescription>())
            if (std::unique_ptr<Achievement> achievement = description.CreateAchievement())
                achievements_.push_back(std::move(achievement));
    }
    // One group per achievement class, in order of first appearance.
    std::vector<std::type_index> classes;
    // The classes list runs parallel to achievementGroups_, so a class's position is also its
    // group's. Achievements of classes A, B, A give two groups, the first holding both A's. The
    // groups keep plain pointers; achievements_ owns the objects.
    for (const auto& achievement : achievements_) {
        const Achievement& member = *achievement;
        const std::type_index kind(typeid(member));
        auto it = std::find(classes.begin(), classes.end(), kind);
        if (it == classes.end()) {
            classes.push_back(kind);
            achievementGroups_.emplace_back();
            it = classes.end() - 1;
        }
        achievementGroups_[static_cast<std::size_t>(it - classes.begin())].achievements.push_back(achievement.get());
    }
    // Sorted only after grouping, since reordering earlier would break the match between positions
    // in classes and groups. Ids 10, 30, 20 end up as 30, 20, 10.
    std::stable_sort(achievementGroups_.begin(), achievementGroups_.end(),
                     [](const AchievementGroup& a, const AchievementGroup& b) {
                         return a.availableAchievement()->id() > b.availableAchievement()->id();
                     });
    // The callback reads user_ when it is called, so it follows later changes made by LoadUser and
    // Destroy.
    messageProcessor_ = std::make_unique<AchievementMessageProcessor>(mainController, gameManager, achievementGroups_,
                                                                      [this] { return user_ != nullptr; });
    processing_ = messageProcessor_->MessageProcessingEvent.Subscribe(
        [this](const std::vector<AchievementProgressRecord>& pairs) { ReportProgress(pairs); });
    LoadUser(currentUser);
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { LoadUser(user); });
}

AchievementManager::~AchievementManager() {
    userReady_.Unsubscribe();
    processing_.Unsubscribe();
}

int AchievementManager::collectableCount() const {
    int count = 0;
    for (const AchievementGroup& group : achievementGroups_)
        if (const Achievement* shown = group.availableAchievement(); shown != nullptr && shown->canBeCollected())
            ++count;
    return count;
}

void AchievementManager::LoadUser(BrenmoorLocalUser* user) {
    // A null user is ignored rather than treated as a sign-out: the user loaded before stays in
    // place.
    if (user == nullptr) return;
    user_ = user;
    achievementItem_ = nullptr;
    if (achievementItemDescription_ != nullptr)
        achievementItem_ = dynamic_cast<AchievementItem*>(user->FindOrCreateItem(*achievementItemDescription_));
    for (AchievementGroup& group : achievementGroups_) {
        for (Achievement* achievement : group.achievements) {
            if (achievementItem_ != nullptr)
                achievement->ReadSaveData(achievementItem_->GetProgress(achievement->baseDescription()));
            if (remoteAchievements_ != nullptr) remoteAchievements_->ReportProgress(*achievement);
        }
    }
}

void AchievementManager::ReportProgress(const std::vector<AchievementProgressRecord>& pairs) {
    if (pairs.empty()) return;
    std::vector<const Achievement*> changed;
    changed.reserve(pairs.size());
    for (const AchievementProgressRecord& pair : pairs) changed.push_back(pair.achievement);
    // The validation service gets the whole batch in one call, before any listener hears of a
    // single achievement.
    if (validationService_ != nullptr) validationService_->ReportAchievementsProgress(changed);
    for (const AchievementProgressRecord& pair : pairs) ReportProgress(*pair.achievement, pair.previous);
}

// Does not reach the validation service; only the batch overload reports there.
void AchievementManager::ReportProgress(Achievement& achievement, int32_t previous) {
    if (remoteAchievements_ != nullptr) remoteAchievements_->ReportProgress(achievement);
    AchievementProgressEvent(&achievement, previous);
}

void AchievementManager::TryClaimReward(Achievement& achievement) {
    if (validationService_ != nullptr) validationService_->CollectAchievementReward(achievement.id());
    std::vector<std::shared_ptr<const Reward>> rewards;
    if (user_ != nullptr) {
        rewards = achievement.CreateRewards(*user_);
        for (const auto& reward : rewards)
            if (reward != nullptr) reward->Apply(*user_);
    }
    // Set before RewardClaimedEvent, so listeners already find the achievement marked as
    // collected.
    achievement.rewardCollected = true;
    DeltaDnaAnalyticsEvent wire(AnalyticsEventName::achievementUnlocked, std::string("reward"));
    wire.AddParam(AnalyticsEventParameter::achievementName, achievement.name());
    for (const auto& reward : rewards)
        if (const auto* resource = dynamic_cast<const ResourceReward*>(reward.get())) wire.AddResourceReward(*resource);
    wire.Send();
    SentAnalyticsEvent record{"achievementUnlocked",
                              {{"achievementName", achievement.name()}, {"rewardName", "reward"}}};
    if (const std::string received = RewardsText(rewards); !received.empty()) record.parameters["rewards"] = received;
    AnalyticsUtils::Record(std::move(record));
    RewardClaimedEvent();
}

void AchievementManager::ResetAll() {
    for (AchievementGroup& group : achievementGroups_) group.Reset();
    if (remoteAchievements_ != nullptr) remoteAchievements_->ResetAllAchievements();
}

// The processor is destroyed while processing_ is still subscribed and user_ still set, because
// its last batch needs both: the user to be counted at all, the subscription to be reported.
// Clearing either earlier would lose that progress.
void AchievementManager::Destroy() {
    journal_.Destroyed();
    userReady_.Unsubscribe();
    if (messageProcessor_) messageProcessor_->Destroy();
    processing_.Unsubscribe();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    achievementItem_ = nullptr;
    user_ = nullptr;
}

}  // namespace brenmoor

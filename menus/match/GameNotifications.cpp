/*
 * Turns match and progress events into banners and hands them to a notification container. There
 * are two sources. One component listens to the player manager and announces friends; the other
 * pops achievement snapshots and reads the finished tasks from the match's rewards or, with no
 * match controller, from the task board. Both instantiate a template under the container's
 * transform, fill in the banner and only then enqueue it. The templates must be registered first,
 * since a missing template gives no banner.
 */
#include "menus/match/GameNotifications.h"

#include "data/items/Achievements.h"
#include "data/items/GameRewards.h"
#include "data/items/IFriendsData.h"
#include "data/items/TaskBoard.h"
#include "data/items/TypedMessageBases.h"
#include "data/descriptions/GameModeDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "match/Game.h"
#include "match/PlayerManager.h"
#include "match/celebrations/CelebrationManager.h"
#include "match/controller/GameController.h"
#include "menus/match/MatchMenuServices.h"
#include "meta/AchievementNotificationManager.h"
#include "presentation/snake/ClipAnimation.h"
#include "simulation/models/PlayerModel.h"
#include "ui/match/SnakeNameBadge.h"
#include "ui/widgets/PlayerBadge.h"
#include "ui/widgets/ProgressBar.h"

namespace brenmoor {

namespace {

// Without a localization service the key itself is returned, so a label shows the raw key instead
// of staying blank.
std::string NotificationLocalized(std::string_view key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : std::string(key);
}

// Replacement tokens are held by the localization service, not passed in, so the caller has to set
// them with SetToken just before this call.
std::string LocalizedWithTokens(std::string_view key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->GetWithReplacementTokens(key) : std::string(key);
}

void SetToken(std::string_view token, std::string_view value) {
    if (ILocalization* localization = ILocalization::instance()) localization->SetReplacementToken(token, value);
}

engine::Text* AddNotificationText(engine::GameObject& root, const char* name) {
    return engine::GameObject::Create(name, &root.transform())->AddComponent<engine::Text>();
}

}  // namespace

// ---------------------------------------------------------------- friend banner

FriendGameNotification::FriendGameNotification() = default;
FriendGameNotification::~FriendGameNotification() = default;

// Has to run before Start, which gives up for good when there is no entry. The entry is made on
// the first call and reused by later ones.
void FriendGameNotification::SetSocialEntry(const PlayerModel* player) {
    if (!socialEntry_) socialEntry_ = std::make_unique<PlayerModelSocialEntry>();
    socialEntry_->Set(player);
}

void FriendGameNotification::Start() {
    if (playerBadge == nullptr || !socialEntry_) return;
    // Subscribed before Initialize, so a name that the badge reports while it is being initialized
    // is already caught.
    nameChanged_ = playerBadge->NameChangedEvent.Subscribe([this] { OnNameChanged(); });
    playerBadge->Initialize(nameLabel, socialEntry_.get(), false);
}

// Expects the label to hold the bare player name when the event fires. That text becomes the
// "name" token, and the label is then overwritten with the whole sentence: a label reading "Ana"
// ends up as the localized text with "Ana" in the token's place.
void FriendGameNotification::OnNameChanged() {
    if (nameLabel == nullptr) return;
    SetToken("name", nameLabel->text);
    nameLabel->text = LocalizedWithTokens(localizationIdentifier);
}

void FriendGameNotification::OnDestroy() { nameChanged_.Unsubscribe(); }

// ---------------------------------------------------------------- friend notifications

void GameNotificationManager::Awake() {
    // A friends source assigned beforehand wins; the service is asked only when none was set and
    // one is installed.
    if (friends == nullptr && MatchMenuServices::Get().friends) friends = MatchMenuServices::Get().friends();
}

// Without a controller or a player manager nothing is subscribed and this component stays silent.
// The container may also be null, which TryNotify checks at each event.
void GameNotificationManager::Start() {
    if (gameController == nullptr) gameController = GameController::instance;
    if (gameController == nullptr) return;
    container_ = gameController->celebrationManager() != nullptr
                     ? gameController->celebrationManager()->gameNotificationContainer()
                     : nullptr;
    PlayerManager* players = gameController->playerManager();
    if (players == nullptr) return;
    // The joined banner hangs on the player's update event. Both handlers share TryNotify and
    // differ only in the template they name.
    updated_ = players->PlayerUpdatedEvent.Subscribe([this](PlayerModel* p) { TryNotify(p, friendJoinedNotificationPrefab); });
    removed_ = players->PlayerRemovedEvent.Subscribe([this](PlayerModel* p) { TryNotify(p, friendQuittedNotificationPrefab); });
}

// The handlers capture this component's raw pointer, so they must be gone before it is.
void GameNotificationManager::OnDestroy() {
    updated_.Unsubscribe();
    removed_.Unsubscribe();
}

// Every condition must hold: Endless mode, a known friend, and a match that has run long enough.
// Whatever is missing along the way counts as a no.
bool GameNotificationManager::CanShowFriendNotification(const PlayerModel& player) const {
    if (gameController == nullptr || gameController->gameModeDescription() == nullptr) return false;
    if (gameController->gameModeDescription()->gameMode != GameMode::EndlessMode) return false;
    if (friends == nullptr || !friends->IsFriend(player.userId)) return false;
    const auto& stats = gameController->matchStatsTracker();
    // A start time of exactly zero means that the match has not begun, so no duration can be
    // measured from it.
    if (!stats || stats->matchStartTime == 0.0f) return false;
    // Strictly greater: with a start at 12 s, an event at 17 s is still refused and one at 17.5 s
    // passes. This keeps the players already gathered at the start from raising a row of banners.
    return engine::Time::time() - stats->matchStartTime > FRIEND_NOTIFICATION_MIN_MATCH_DURATION;
}

void GameNotificationManager::TryNotify(PlayerModel* player, const std::string& prefab) {
    if (player == nullptr || container_ == nullptr || !CanShowFriendNotification(*player)) return;
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(prefab, &container_->cachedTransform());
    auto* banner = object != nullptr ? object->GetComponent<FriendGameNotification>() : nullptr;
    if (banner == nullptr) return;
    // The entry is set before queueing because the banner's Start needs it to show the name.
    banner->SetSocialEntry(player);
    container_->EnqueueNotification(banner);
}

// ---------------------------------------------------------------- task and achievement banners

TaskCompleteGameNotification* TaskCompleteGameNotification::Create(const Task& task, engine::Transform* parent) {
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(PREFAB, parent);
    auto* banner = object != nullptr ? object->GetComponent<TaskCompleteGameNotification>() : nullptr;
    if (banner == nullptr) return nullptr;
    // An id of 0 stands for a task without a description; the text then stays as the template left
    // it.
    banner->taskId = task.taskDescription != nullptr ? task.taskDescription->id : 0;
    if (banner->description != nullptr && task.taskDescription != nullptr)
        banner->description->text = task.taskDescription->GetDescriptionText();
    return banner;
}

namespace {
// Shared by both achievement banners. Initialize is virtual, so the progress banner also gets its
// bar filled through this one path.
template <typename T>
T* CreateAchievementBanner(const char* prefab, const AchievementSnapshot& achievement, engine::Transform* parent) {
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(prefab, parent);
    T* banner = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (banner != nullptr) banner->Initialize(achievement);
    return banner;
}
}  // namespace

AchievementNotification* AchievementNotification::Create(const AchievementSnapshot& achievement,
                                                         engine::Transform* parent) {
    return CreateAchievementBanner<AchievementNotification>(PREFAB, achievement, parent);
}

void AchievementNotification::Initialize(const AchievementSnapshot& achievement) {
    if (achievementTitle != nullptr) achievementTitle->text = NotificationLocalized(achievement.name());
    // The token has to be in place before the detail text is localized on the next line, or the
    // text would be built with an older value.
    SetToken("value", std::to_string(achievement.completeValue()));
    const std::string description = LocalizedWithTokens(achievement.detailText());
    if (achievementDescription != nullptr) achievementDescription->text = description;
    // Hidden until the container shows it.
    gameObject().SetActive(false);
}

AchievementProgressNotification* AchievementProgressNotification::Create(const AchievementSnapshot& achievement,
                                                                         engine::Transform* parent) {
    return CreateAchievementBanner<AchievementProgressNotification>(PREFAB, achievement, parent);
}

// The base call fills the title and description and hides the object; only the progress parts are
// added here.
void AchievementProgressNotification::Initialize(const AchievementSnapshot& achievement) {
    AchievementNotification::Initialize(achievement);
    // The template builds no bar, so the first initialization makes it.
    if (!progressBar) progressBar = std::make_shared<ProgressBar>();
    // Percent becomes a fraction: 40 gives 0.4.
    progressBar->SetProgress(achievement.percentCompleted / 100.0f);
    progressText = achievement.progress;
}

void MetaGameNotificationTrigger::Start() {
    // Empties the backlog of snapshots at once. The loop ends when the pop returns false, which
    // also covers a missing manager or container.
    while (TryPopAchievement()) {
    }
    // Inside a match the task banners come from the match's rewards; only without a controller
    // does the task board's own event drive them. The two are never both subscribed.
    if (GameController* controller = GameController::instance) {
        controller_ = controller;
        // The rewards may have arrived before this component started, and then the event would not
        // reach it, so the ready state is checked first.
        if (controller->AreGameRewardsReady())
            OnGameRewardsReady();
        else
            rewardsReady_ = controller->GameRewardsReadyEvent.Subscribe([this] { OnGameRewardsReady(); });
    } else if (taskBoard != nullptr) {
        taskProgress_ = taskBoard->TaskProgressEvent.Subscribe([this](const Task& task) { OnTaskProgress(task); });
    }
}

// After the backlog, at most one snapshot is taken per frame.
void MetaGameNotificationTrigger::Update() { TryPopAchievement(); }

// True means that a snapshot was taken from the manager, whether or not its template gave a
// banner, so the loop in Start keeps advancing.
bool MetaGameNotificationTrigger::TryPopAchievement() {
    if (achievementNotificationManager == nullptr || gameNotificationContainer == nullptr) return false;
    std::optional<AchievementSnapshot> snapshot = achievementNotificationManager->TryPopSnapshot();
    if (!snapshot) return false;
    engine::Transform* parent = &gameNotificationContainer->cachedTransform();
    // The cast gives both branches the common base type that the conditional expression needs.
    GameNotification* banner = snapshot->isCompleted
                                   ? static_cast<GameNotification*>(AchievementNotification::Create(*snapshot, parent))
                                   : AchievementProgressNotification::Create(*snapshot, parent);
    gameNotificationContainer->EnqueueNotification(banner);
    return true;
}

void MetaGameNotificationTrigger::OnGameRewardsReady() {
    // Dropped first, so the rewards are announced once even if the event fires again.
    rewardsReady_.Unsubscribe();
    GameController* controller = controller_.Get();
    if (controller == nullptr || gameNotificationContainer == nullptr || taskBoard == nullptr) return;
    const std::shared_ptr<const GameRewards>& rewards = controller->gameRewards();
    if (!rewards || rewards->tasksProgress.empty()) return;
    // Banners follow the order of the board's slots, not that of the rewards. A slot counts only
    // if its task can be completed and this match added to it: with tasks 7 and 9 both completable
    // and progress counts of 3 and 0, only task 7 gets a banner.
    for (const auto& slot : taskBoard->slots) {
        if (slot == nullptr || !slot->task || !slot->task->CanComplete()) continue;
        const int id = slot->task->taskDescription->id;
        for (const TaskProgressNode& progress : rewards->tasksProgress)
            if (progress.id == id && progress.count > 0) {
                gameNotificationContainer->EnqueueNotification(
                    TaskCompleteGameNotification::Create(*slot->task, &gameNotificationContainer->cachedTransform()));
                // One banner per slot, even if the rewards list the same id twice.
                break;
            }
    }
}

void MetaGameNotificationTrigger::OnTaskProgress(const Task& task) {
    // Progress that does not yet make the task completable is passed over without a banner.
    if (gameNotificationContainer != nullptr && task.CanComplete())
        gameNotificationContainer->EnqueueNotification(
            TaskCompleteGameNotification::Create(task, &gameNotificationContainer->cachedTransform()));
}

void MetaGameNotificationTrigger::OnDestroy() {
    rewardsReady_.Unsubscribe();
    taskProgress_.Unsubscribe();
}

namespace {

// Slide in, stay, slide out: the banner shows as long as this clip plays.
constexpr float BANNER_ANIMATION_LENGTH = 3.0f;

void AddBannerAnimation(GameNotification& banner) {
    // Built on the first call and then shared by all banners, which only read the same length from
    // it.
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("GameNotificationShow");
        c->SetLength(BANNER_ANIMATION_LENGTH);
        return c;
    }();
    auto* animation = banner.gameObject().AddComponent<ClipAnimation>();
    // A banner waits in the queue before it is shown, so its clip must not start by itself when
    // the object is created.
    animation->playAutomatically = false;
    animation->clips = {clip};
    banner.animation = animation;
}

}  // namespace

void RegisterGameNotificationTemplates() {
    auto& templates = engine::Templates::Get();
    // Returns a builder that keeps the identifier as a bare pointer. Pass only string literals or
    // text that outlives the registered template, because the builder runs long after this call.
    auto friendBanner = [](const char* identifier) {
        return [identifier](engine::GameObject& root) {
            auto* banner = root.AddComponent<FriendGameNotification>();
            AddBannerAnimation(*banner);
            // Set on the template so that the joined and quitted banners can share one class and
            // differ only in their text key.
            banner->localizationIdentifier = identifier;
            banner->nameLabel = AddNotificationText(root, "NameLabel");
            banner->playerBadge = engine::GameObject::Create("PlayerBadge", &root.transform())->AddComponent<PlayerBadge>();
        };
    };
    templates.Register(FriendGameNotification::JOINED_PREFAB, friendBanner("FriendJoinedGameNotification"));
    templates.Register(FriendGameNotification::QUITTED_PREFAB, friendBanner("FriendQuittedGameNotification"));
    templates.Register(TaskCompleteGameNotification::PREFAB, [](engine::GameObject& root) {
        auto* banner = root.AddComponent<TaskCompleteGameNotification>();
        AddBannerAnimation(*banner);
        banner->description = AddNotificationText(root, "TaskText");
    });
    templates.Register(AchievementNotification::PREFAB, [](engine::GameObject& root) {
        auto* banner = root.AddComponent<AchievementNotification>();
        AddBannerAnimation(*banner);
        banner->achievementTitle = AddNotificationText(root, "Title");
        banner->achievementDescription = AddNotificationText(root, "Description");
    });
    // Carries the same two labels as the completed banner, since the shared base Initialize writes
    // to them.
    templates.Register(AchievementProgressNotification::PREFAB, [](engine::GameObject& root) {
        auto* banner = root.AddComponent<AchievementProgressNotification>();
        AddBannerAnimation(*banner);
        banner->achievementTitle = AddNotificationText(root, "Title");
        banner->achievementDescription = AddNotificationText(root, "Description");
    });
}

}  // namespace brenmoor

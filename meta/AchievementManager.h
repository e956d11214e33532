#pragma once
// The achievement manager: it owns every achievement of the balance data, grouped by kind,
// loads the local user's saved progress into them, reports what the game events advanced to
// the validation service and the platform achievement mirror, and grants claimed rewards.
//
// Game events are not counted one by one: the message processor collects them and counts a
// batch a quarter second of real time after its first message, and holds them while a match
// runs until its score is registered, it ends or it is destroyed.
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/events/IGameEventMessage.h"
#include "data/items/Achievements.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

class AchievementItemDescription;
class BrenmoorLocalUser;
class IRemoteAchievements;
class IValidationService;
class MatchProgressEvents;

class AchievementMessageProcessor {
public:
    // Seconds of real time between a batch's first message and its counting.
    static constexpr float ACHIEVEMENT_TICK_TIME = 0.25f;

    // `gameManager` may be absent (no matches); `hasLocalUser` tells whether a leftover queue
    // can still be counted at destruction.
    AchievementMessageProcessor(IMainController& mainController, MatchProgressEvents* gameManager,
                                std::vector<AchievementGroup>& achievementGroups,
                                std::function<bool()> hasLocalUser = nullptr);
    ~AchievementMessageProcessor();
    AchievementMessageProcessor(const AchievementMessageProcessor&) = delete;
    AchievementMessageProcessor& operator=(const AchievementMessageProcessor&) = delete;

    // Every achievement that grew in a batch, once, with its progress before the batch.
    engine::Event<const std::vector<AchievementProgressRecord>&> MessageProcessingEvent;

    // Subscribed to the game event bus.
    void Process(const GameEventMessagePtr& message);
    // Counts the queue now.
    void ProcessMessages();
    void Destroy();

    bool paused() const { return paused_; }
    bool isRunPending() const { return messageProcessor_.IsRunning(); }
    std::size_t queuedCount() const { return messageQueue_.size(); }

private:
    void TryStartMessageProcessing();
    engine::Routine ProcessAfterTick();
    void OnGameCreated();
    void OnGameDestroyed();

    IMainController* mainController_;
    MatchProgressEvents* gameManager_;
    std::vector<AchievementGroup>* achievementGroups_;
    std::function<bool()> hasLocalUser_;
    std::deque<GameEventMessagePtr> messageQueue_;
    engine::RoutineHandle messageProcessor_;
    bool paused_ = false;
    bool destroyed_ = false;
    engine::Subscription gameCreated_;
    engine::Subscription scoreRegistered_;
    engine::Subscription matchEnd_;
    engine::Subscription gameDestroyed_;
};

class AchievementManager {
public:
    AchievementManager(IMainController& mainController, MatchProgressEvents* gameManager,
                       IValidationService* validationService, IRemoteAchievements* remoteAchievements,
                       BrenmoorLocalUser* currentUser = nullptr);
    ~AchievementManager();
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    // An achievement that grew, with its progress before.
    engine::Event<Achievement*, int32_t> AchievementProgressEvent;
    engine::Event<> RewardClaimedEvent;

    // Highest first by the id of each group's first achievement; the screens sort the lists
    // inside the groups in place.
    std::vector<AchievementGroup>& achievementGroups() { return achievementGroups_; }
    const std::vector<AchievementGroup>& achievementGroups() const { return achievementGroups_; }
    // Groups (not achievements) whose shown achievement can be collected.
    int collectableCount() const;
    AchievementItem* achievementItem() const { return achievementItem_; }
    BrenmoorLocalUser* localUser() const { return user_; }
    AchievementMessageProcessor& messageProcessor() { return *messageProcessor_; }

    void LoadUser(BrenmoorLocalUser* user);
    // The caller checks canBeCollected first.
    void TryClaimReward(Achievement& achievement);
    void ReportProgress(const std::vector<AchievementProgressRecord>& pairs);
    void ReportProgress(Achievement& achievement, int32_t previous);
    void ResetAll();
    void Destroy();

private:
    IMainController* mainController_;
    IValidationService* validationService_;
    IRemoteAchievements* remoteAchievements_;
    const AchievementItemDescription* achievementItemDescription_ = nullptr;
    BrenmoorLocalUser* user_ = nullptr;
    AchievementItem* achievementItem_ = nullptr;
    std::vector<std::unique_ptr<Achievement>> achievements_;
    std::vector<AchievementGroup> achievementGroups_;
    std::unique_ptr<AchievementMessageProcessor> messageProcessor_;
    engine::Subscription processing_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"AchievementManager"};
};

}  // namespace brenmoor

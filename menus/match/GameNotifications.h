#pragma once
// The banners of the match and of menus with a notification container: a friend joined or
// left an Endless match, a task completed, an achievement reached or progressed. Each is a
// game notification, shown one at a time by its container.
#include <memory>
#include <string>

#include "core/localization/ILocalization.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "ui/match/GameNotificationContainer.h"

namespace brenmoor {

namespace engine {
class Text;
class Transform;
}  // namespace engine
class AchievementNotificationManager;
class AchievementSnapshot;
class GameController;
class IFriendsData;
class PlayerBadge;
class PlayerManager;
class PlayerModel;
class PlayerModelSocialEntry;
class ProgressBar;
class Task;
class TaskBoardItem;

class FriendGameNotification : public GameNotification {
public:
    static constexpr const char* JOINED_PREFAB = "Prefabs/FriendJoinedGameNotification";
    static constexpr const char* QUITTED_PREFAB = "Prefabs/FriendQuittedGameNotification";
    // The text key, set on the template.
    std::string localizationIdentifier = "FriendJoinedGameNotification";
    PlayerBadge* playerBadge = nullptr;
    engine::Text* nameLabel = nullptr;

    FriendGameNotification();
    ~FriendGameNotification() override;
    void SetSocialEntry(const PlayerModel* player);
    void Start() override;
    void OnDestroy() override;

private:
    void OnNameChanged();

    std::unique_ptr<PlayerModelSocialEntry> socialEntry_;
    engine::Subscription nameChanged_;
};

// The friend banners of an Endless match: only for friends who join or leave more than 5 s
// after the match started.
class GameNotificationManager : public engine::Component {
public:
    static constexpr float FRIEND_NOTIFICATION_MIN_MATCH_DURATION = 5.0f;
    GameController* gameController = nullptr;
    std::string friendJoinedNotificationPrefab = FriendGameNotification::JOINED_PREFAB;
    std::string friendQuittedNotificationPrefab = FriendGameNotification::QUITTED_PREFAB;
    const IFriendsData* friends = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool CanShowFriendNotification(const PlayerModel& player) const;

private:
    void TryNotify(PlayerModel* player, const std::string& prefab);

    GameNotificationContainer* container_ = nullptr;
    engine::Subscription updated_;
    engine::Subscription removed_;
};

class TaskCompleteGameNotification : public GameNotification {
public:
    static constexpr const char* PREFAB = "Prefabs/TaskCompleteGameNotification";
    engine::Text* description = nullptr;
    int taskId = 0;
    static TaskCompleteGameNotification* Create(const Task& task, engine::Transform* parent);
};

class AchievementNotification : public GameNotification {
public:
    static constexpr const char* PREFAB = "Prefabs/AchievementCompletedNotification";
    engine::Text* achievementTitle = nullptr;
    engine::Text* achievementDescription = nullptr;

    static AchievementNotification* Create(const AchievementSnapshot& achievement, engine::Transform* parent);
    virtual void Initialize(const AchievementSnapshot& achievement);
};

class AchievementProgressNotification : public AchievementNotification {
public:
    static constexpr const char* PREFAB = "Prefabs/AchievementInProgressNotification";
    std::shared_ptr<ProgressBar> progressBar;
    std::string progressText;

    static AchievementProgressNotification* Create(const AchievementSnapshot& achievement, engine::Transform* parent);
    void Initialize(const AchievementSnapshot& achievement) override;
};

// Queues the task and achievement banners of the screen its container belongs to.
class MetaGameNotificationTrigger : public engine::Component {
public:
    GameNotificationContainer* gameNotificationContainer = nullptr;
    // The manager and board it reads (the root installs the sources).
    AchievementNotificationManager* achievementNotificationManager = nullptr;
    TaskBoardItem* taskBoard = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool TryPopAchievement();
    void OnGameRewardsReady();
    void OnTaskProgress(const Task& task);

    engine::WeakRef<GameController> controller_;
    engine::Subscription rewardsReady_;
    engine::Subscription taskProgress_;
};

void RegisterGameNotificationTemplates();

}  // namespace brenmoor

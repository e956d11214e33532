#pragma once
// Counts the local player's task-board progress during an offline match: what the local
// snake does becomes game-event messages, each offered to every task slot; a slot whose task
// accepts it counts one step. The messages go to the slots only, never to the event bus.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "match/IFakeServer.h"
#include "data/items/TaskBoard.h"
#include "net/protocol/GameReliableMessages.h"

namespace brenmoor {

class AppConfigurationDescription;
class CollisionManager;
class FireBallModel;
class GameController;
class GameModeDescription;
class KillStreakCounter;
class PelletModel;
class PowerUpModel;
class SnakeManager;
class SnakeView;

class FakeServerTaskManager {
public:
    explicit FakeServerTaskManager(std::vector<std::shared_ptr<TaskSlot>> taskSlots);
    ~FakeServerTaskManager();

    // The snake spawner's, pellet generator's and power-up spawner's events reach the handlers
    // below through the server that owns both.
    void Initialize(GameController* gameController, CollisionManager* collisionManager);
    void Update();

    std::vector<TaskProgressRecord> tasksProgress() const;
    void ClearTasksProgress();
    void RefreshTasksProgress();
    void Destroy();

    // ---- handlers
    void OnSnakeCreated(SnakeView* snake);
    void OnPelletEaten(const RemoveEntityReliableMessage& message, const PelletModel* pellet);
    void OnSnakeDestroyed(const RemoveSnakeReliableMessage& message);
    void OnCritterRemoved(const RemoveCritterReliableMessage& message);
    void OnFireBallImpact(const FireBallModel* fireBall, FireBallImpactType impactType, std::uint8_t ownerId,
                          std::optional<std::uint8_t> impactedPlayerId, std::optional<float> damage);
    void OnPowerUpUsed(PowerUpModel& powerUp);
    void OnWillCreateGameRewards(int rank);

    const std::vector<TaskProgress>& progress() const { return tasksProgress_; }
    std::int32_t nemesisId() const { return nemesisId_; }
    float maxPelletCount() const { return maxPelletCount_; }
    bool initialized() const { return gameController_ != nullptr; }
    // Found with the description database; the code default without one.
    std::uint32_t becomeLongestSnakeMinPelletCount = 50;

private:
    void HandleMessage(const IGameEventMessage& message);
    SnakeView* LocalSnake() const;
    GameMode gameMode() const;

    std::vector<std::shared_ptr<TaskSlot>> taskSlots_;
    std::vector<TaskProgress> tasksProgress_;
    engine::WeakRef<SnakeView> longestSnake_;
    float maxPelletCount_ = 0.0f;
    std::int32_t nemesisId_ = -1;
    bool becomeLongestSnakeHandled_ = false;
    GameController* gameController_ = nullptr;
    engine::WeakRef<engine::Component> gameControllerRef_;
    const GameModeDescription* gameModeDescription_ = nullptr;
    engine::WeakRef<SnakeManager> snakeManager_;
    engine::WeakRef<KillStreakCounter> killStreakCounter_;
    engine::WeakRef<CollisionManager> collisionManager_;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription localPowerUpUsed_;
};

}  // namespace brenmoor

#pragma once
// The offline server's authority over critters and fire balls: every few seconds, while
// fewer than a maximum are alive, a critter of a random kind at a random free place; the
// report of a critter a snake caught; the server side of each fire ball a snake shoots, and
// its end on an impact or when its flight time is over. Its events carry finished records;
// the owning server stamps and sends them.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/events/GameEventEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/native/NativeList.h"
#include "net/protocol/GameReliableMessages.h"
#include "simulation/fireballs/FireBallModel.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"

namespace brenmoor {

class CollisionManager;
class GameController;
class Grid2DLines;
class Grid2DMaxRadiusReference;
class IdPoolUInt16;
class IdPoolUInt8;
class LevelModel;
class ObstacleLine;
class PowerUpCritterDescription;
class PowerUpCritterModel;
class PowerUpCritterView;
class PowerUpManager;
class PowerUpModel;
class PowerUpSpawnerDescription;
class SnakeManager;
class SnakeModel;
class SnakeView;

class PowerUpSpawner final : public engine::Component {
public:
    // Draws for one critter place in a frame; an attempt without a place is tried again on
    // the next frame.
    static constexpr int MAX_POSITION_TRIES_PER_FRAME = 1000;

    engine::Event<const AddCritterReliableMessage&> PowerUpCritterCreatedEvent;
    engine::Event<const RemoveCritterReliableMessage&> PowerUpCritterRemovedEvent;
    engine::Event<const AddFireballReliableMessage&> FireBallCreatedEvent;
    engine::Event<const RemoveFireballReliableMessage&> FireBallDestroyedEvent;

    // Periodic critters; the tutorial turns them off.
    bool canCreatePowerUpCritters = true;

    PowerUpSpawner();
    ~PowerUpSpawner() override;

    void Initialize(const PowerUpSpawnerDescription& description, GameController* gameController,
                    IdPoolUInt16* entityIdPool, IdPoolUInt8* critterIdPool);

    void CreatePowerUp(const glm::vec3& position, std::int32_t critterDescriptionId);
    bool IsValidPosition(const PowerUpCritterDescription& critter, const glm::vec3& position);
    // The owner of a live fire ball; std::out_of_range for an id not in flight.
    std::uint8_t GetFireBallOwnerId(std::uint16_t fireBallId) const;
    const std::vector<FireBallOfflineServerModel>& GetFireBalls() const { return fireBalls_; }

    // ---- the collision detection's reports
    void OnSnakePowerUpCollision(SnakeModel& snake, PowerUpCritterModel& critter);
    void OnFireBallImpact(FireBallModel& fireBall, FireBallImpactType impactType, std::uint8_t ownerId,
                          std::optional<std::uint8_t> impactedPlayerId, std::optional<float> damage);
    // The fire-ball power-up's use: the server side of the shot.
    void OnFireBallPowerUpUsed(PowerUpModel& powerUp, SnakeModel& snake);

    float elapsedTime() const { return elapsedTime_; }
    std::int32_t powerUpCount() const { return powerUpCount_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateCritters(float deltaTime);
    void UpdateFireBalls();
    bool TryCreateCritter(const PowerUpCritterDescription& critter);
    void RemoveFireBall(std::uint16_t id, FireBallImpactType impactType, std::optional<std::uint8_t> impactedPlayerId);
    void RemoveFireBallFromCollisions(std::uint16_t id);
    void OnCritterViewCreated(PowerUpCritterView* view);
    void OnCritterViewDestroyed(PowerUpCritterView* view);
    void WatchSnake(SnakeModel& snake);
    void UnwatchSnake(SnakeModel& snake);
    void OnPowerUpAdded(PowerUpModel& powerUp);
    void OnSnakeViewCreated(SnakeView* view);
    void OnSnakeViewDestroyed(SnakeView* view);

    const PowerUpSpawnerDescription* description_ = nullptr;
    LevelModel* level_ = nullptr;
    Grid2DMaxRadiusReference* gridReference_ = nullptr;
    Grid2DLines* obstaclesGrid_ = nullptr;
    engine::WeakRef<PowerUpManager> powerUpManager_;
    IdPoolUInt16* entityIdPool_ = nullptr;
    IdPoolUInt8* critterIdPool_ = nullptr;
    std::vector<const PowerUpCritterDescription*> powerUpCritterDescriptions_;
    engine::WeakRef<SnakeManager> snakeManager_;
    engine::WeakRef<CollisionManager> collisionManager_;
    float elapsedTime_ = 0.0f;
    std::int32_t powerUpCount_ = 0;
    // The kind of a spawn attempt whose place was not found yet.
    const PowerUpCritterDescription* pendingCritter_ = nullptr;
    std::vector<FireBallOfflineServerModel> fireBalls_;
    engine::NativeList<Grid2DMaxRadiusObject> objectsRetrieved_;
    std::vector<ObstacleLine*> obstaclesRetrieved_;
    std::map<SnakeModel*, engine::Subscription> powerUpAdded_;
    std::map<PowerUpModel*, std::vector<engine::Subscription>> fireBallPowerUps_;
    // Subscriptions of power-ups that ended, dropped outside their own event.
    std::vector<engine::Subscription> retiredSubscriptions_;
    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::Subscription> collisionSubscriptions_;
};

}  // namespace brenmoor

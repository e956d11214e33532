#pragma once
// The offline referee of contacts. Once a frame it tests every snake head against the match
// grid (pellets, critters, kill coins, other snakes) and the obstacle lines, then every fire
// ball against snakes and obstacles, and raises one event per contact; the spawners and the
// mode rules decide what follows. What is eaten or caught leaves the match grid at once, and
// a snake that dies takes part in nothing more this frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/native/NativeList.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"

namespace brenmoor {

class FireBallModel;
class GameController;
class Grid2DLines;
class Grid2DMaxRadiusReference;
class KillCoinModel;
class ObstacleLine;
class PelletManager;
class PelletModel;
class PowerUpCritterModel;
class PowerUpManager;
class PowerUpSpawner;
class SnakeManager;
class SnakeModel;
class SnakeView;

struct SnakeCollision {
    int snakeId = 0;
    bool isHead = false;
};

class CollisionManager final : public engine::Component {
public:
    engine::Event<SnakeView*> SnakeObstacleCollisionEvent;
    engine::Event<SnakeView*, PelletModel*> SnakePelletCollisionEvent;
    engine::Event<SnakeView*, PowerUpCritterModel*> SnakePowerUpCollisionEvent;
    // (dead snake, killer snake, head collision)
    engine::Event<SnakeView*, SnakeView*, bool> SnakeSnakeCollisionEvent;
    engine::Event<SnakeView*, KillCoinModel*> SnakeKillCoinCollisionEvent;
    // (dead snake, fire ball, fire-ball owner id)
    engine::Event<SnakeView*, FireBallModel*, std::uint8_t> SnakeDeadByFireBallEvent;
    // (fire ball, impact, owner id, impacted player or none, damage dealt or none)
    engine::Event<FireBallModel*, FireBallImpactType, std::uint8_t, std::optional<std::uint8_t>, std::optional<float>>
        FireBallImpactEvent;

    // When false nothing kills or damages (the developer menu switches it).
    bool harmfulCollisionActive = true;
    // False: heads meet only the level's boundary and fire balls no obstacle (the tutorial).
    bool obstaclesEnabled = true;
    // The kill coin of an id, or none; the DeathMatch rules on the client answer it.
    std::function<KillCoinModel*(std::uint16_t id)> getKillCoinModel;
    // The owner of a live fire ball; the power-up spawner answers it.
    std::function<std::uint8_t(std::uint16_t fireBallId)> getFireBallOwnerId;

    CollisionManager();
    ~CollisionManager() override;

    void Initialize(GameController* gameController, PowerUpSpawner* powerUpSpawner);
    // The same with the parts named one by one (the tutorial and tests).
    void Initialize(SnakeManager* snakeManager, PelletManager* pelletManager, PowerUpManager* powerUpManager,
                    Grid2DMaxRadiusReference* gridReference, Grid2DLines* obstaclesGrid,
                    Grid2DLines* boundsObstacleGrid = nullptr);

    // Watches a fire ball until its model is destroyed.
    void AddFireBall(FireBallModel* fireBall);
    // Takes the fire ball out of the match grid and of the list (its lifetime is over).
    void RemoveFireBall(std::uint16_t fireBallId);
    const std::vector<FireBallModel*>& fireBalls() const { return fireBalls_; }
    const std::set<SnakeView*>& deadSnakes() const { return deadSnakes_; }

    // One pass; the engine runs it each frame while the component is enabled.
    void Update() override;
    void OnDestroy() override;

private:
    void TestSnake(SnakeView* snake);
    bool TestObstacles(SnakeView* snake, const glm::vec2& center, float radius);
    void TestFireBall(FireBallModel* fireBall);
    void RemoveFireBallAt(std::size_t index);
    void Kill(SnakeView* dead, SnakeView* killer, bool head);
    bool CanTouch(const SnakeModel& a, const SnakeModel& b) const;
    static void SortCollisions(std::vector<SnakeCollision>& collisions);

    engine::WeakRef<SnakeManager> snakeManager_;
    PelletManager* pelletManager_ = nullptr;
    engine::WeakRef<PowerUpManager> powerUpManager_;
    Grid2DMaxRadiusReference* gridReference_ = nullptr;
    Grid2DLines* obstaclesGrid_ = nullptr;
    Grid2DLines* boundsObstacleGrid_ = nullptr;
    std::unique_ptr<Grid2DLines> ownedBoundsObstacleGrid_;
    std::vector<FireBallModel*> fireBalls_;
    std::vector<engine::Subscription> fireBallDestroyed_;
    std::set<SnakeView*> deadSnakes_;
    std::vector<SnakeView*> snakesTested_;  // Update's scratch
    std::vector<ObstacleLine*> lineCollidersRetrieved_;
    std::vector<SnakeCollision> snakeCollisions_;
    engine::NativeList<Grid2DMaxRadiusObject> objectsRetrieved_;
    engine::Subscription fireBallCreated_;
};

}  // namespace brenmoor

#pragma once
// The offline server's authority over pellets: the initial layout over a grid of cells, a
// replacement in the emptiest cell whenever a respawning pellet goes, speed pellets behind
// boosting snakes, death pellets along a dead snake's body and in a ring where a fire ball
// hits, and the report of eaten pellets. Its events carry finished records; the owning
// server stamps and sends them.
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/events/GameEventEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/native/NativeList.h"
#include "net/protocol/GameReliableMessages.h"
#include "offline/spawners/EmptiestCells.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"

namespace brenmoor {

class FireBallModel;
class GameController;
class GameModeDescription;
class Grid2DLines;
class Grid2DMaxRadiusReference;
class IdPoolUInt16;
class LevelModel;
class ObstacleLine;
class PelletDescription;
class PelletGeneratorDescription;
class PelletManager;
class PelletModel;
class PelletView;
class SnakeManager;
class SnakeModel;
class SnakePointsMet;
class SnakeSpawner;
class SnakeView;

// A created pellet's record, boxed: none, a regular, a speed or a death pellet.
using PelletCreatedMessage = std::variant<std::monostate, AddRegularPelletReliableMessage,
                                          AddSpeedPelletReliableMessage, AddDeathPelletReliableMessage>;

class PelletGenerator final : public engine::Component {
public:
    // Draws in one cell before the pellet moves on to the next cell.
    static constexpr int TRIES_PER_CELL = 5;
    // The player id of a pellet taken away rather than eaten.
    static constexpr std::uint8_t NO_EATER = 255;

    struct PelletSpeedUpCounter {
        SnakeModel* snake = nullptr;
        float pelletCountLost = 0.0f;
    };

    engine::Event<const AddDeathPelletReliableMessage&> DeathPelletCreated;
    engine::Event<const PelletCreatedMessage&> PelletCreated;
    engine::Event<const RemoveEntityReliableMessage&, PelletModel*> PelletEaten;

    PelletGenerator();
    ~PelletGenerator() override;

    void Initialize(const PelletGeneratorDescription& description, GameController* gameController,
                    SnakeSpawner* snakeSpawner, IdPoolUInt16* idPool);

    void CreateInitialPellets();
    void EnableKillPellets();
    void DisableKillPellets();
    void ToggleNonDeathPellets(bool visible);

    // ---- the collision detection's reports
    void OnSnakePelletCollision(SnakeModel& snake, PelletModel& pellet);
    void OnFireBallImpact(FireBallModel& fireBall, FireBallImpactType impactType, std::uint8_t ownerId,
                          std::optional<std::uint8_t> damagedPlayerId, std::optional<float> damage);

    // ---- cells, exposed for tests
    int cellCountPerSide() const { return cellCountPerSide_; }
    int GetCellIndex(const glm::vec3& position) const;
    // The emptiest cell not excluded, lowest index on ties; −1 when all are excluded.
    int GetNextCell() const;
    const std::vector<std::int32_t>& cellPelletCounts() const { return cellPelletCounts_; }
    const std::vector<int>& excludedCells() const { return cellPelletCountIndexesExcluded_; }
    const std::vector<PelletSpeedUpCounter>& speedUpCounters() const { return snakeSpeedUpPelletCounters_; }
    bool hideNonDeathPellet() const { return hideNonDeathPellet_; }
    bool killPelletsEnabled() const { return killPelletsSubscription_.IsActive(); }
    // Places one pellet of the description starting at the cell.
    void PlacePellet(int startCell, const PelletDescription& description);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateRegularPellet(const glm::vec3& position);
    void CreateSpeedPellet(const glm::vec3& position);
    void CreateDeathPellet(const glm::vec3& position, std::uint8_t playerId, std::uint8_t killerId);
    void OnPelletViewDestroyed(PelletView* view);
    void OnSnakeViewCreated(SnakeView* view);
    void OnSnakeViewDestroyed(SnakeView* view);
    void OnSnakeDestroyed(const RemoveSnakeReliableMessage& message);
    void SpawnSpeedPellet(const SnakeModel& snake);
    glm::vec3 CellPoint(int cell) const;
    void ExcludeCell(int cell);
    // No snake point (of the grid) nor obstacle line in the circle: what
    // GridUtils::IsSpaceFreeOfAllObstacleTypes says, asking the grid less often.
    bool IsSpaceFree(const glm::vec2& point, float radius, SnakePointsMet& snakes);
    void AddToCellCount(int cell, std::int32_t delta);
    void ClearExcludedCells();

    const PelletGeneratorDescription* description_ = nullptr;
    const GameModeDescription* gameModeDescription_ = nullptr;
    LevelModel* level_ = nullptr;
    engine::WeakRef<PelletManager> pelletManager_;
    engine::WeakRef<SnakeSpawner> snakeSpawner_;
    engine::WeakRef<SnakeManager> snakeManager_;
    Grid2DMaxRadiusReference* gridReference_ = nullptr;
    Grid2DLines* obstaclesGrid_ = nullptr;
    IdPoolUInt16* idPool_ = nullptr;
    std::vector<PelletSpeedUpCounter> snakeSpeedUpPelletCounters_;
    std::vector<ObstacleLine*> obstaclesRetrieved_;
    std::vector<std::int32_t> cellPelletCounts_;
    std::vector<int> cellPelletCountIndexesExcluded_;
    // The counts and the exclusions again, as the emptiest-cell searches read them.
    EmptiestCells emptiestCells_;
    bool hideNonDeathPellet_ = false;
    int cellCountPerSide_ = 20;
    engine::Subscription killPelletsSubscription_;
    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::Subscription> collisionSubscriptions_;
};

}  // namespace brenmoor

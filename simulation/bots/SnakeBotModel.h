#pragma once
// The steering brain of a computer-driven snake. It stands in for the player's controls: at
// each decision it looks at what lies within its scan distance, scores 18 headings 20
// degrees apart for clearance, for how little they turn and for the food (or, in
// DaruzIdezaz, the safe area) they lead to, and picks one, or aims straight at the nearest
// food. Update may run in a worker job; UpdatePowerUp and ClearTempData run on the main
// thread after it.

#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Routine.h"
#include "engine/native/NativeList.h"
#include "simulation/bots/BotUtils.h"
#include "simulation/bots/HeadingBuckets.h"
#include "simulation/controls/IActionControls.h"
#include "simulation/controls/IMovementControls.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"

namespace brenmoor {

namespace engine {
class Component;
}
class DaruzIdezazManager;  // the match's safe-area manager; only its presence is read
class GameModeDescription;
class Grid2DLines;
class Grid2DMaxRadiusReference;
class IPelletManager;
class ISnakeManager;
class KillCoinDescription;
class ObstacleLine;
class SnakeBotDescription;
class SnakeModel;

class SnakeBotModel : public IActionControls, public IMovementControls {
public:
    static constexpr float KILL_COIN_SCORE_MULTIPLIER = 12.0f;
    static constexpr int USE_MAGNET_BOMB_PELLETS_THRESHOLD = 50;
    static constexpr int USE_MAGNET_PELLETS_THRESHOLD = 40;
    static constexpr int USE_GHOST_SNAKES_THRESHOLD = 20;
    static constexpr int USE_FIREBALL_SNAKES_THRESHOLD = 15;
    static constexpr int USE_POWERUP_COOLDOWN = 1;
    static constexpr float ROYALE_MIN_RADIUS_SQR = 2.0f;
    static constexpr int HEADING_COUNT = 18;
    static constexpr float HEADING_STEP = 20.0f;

    // The description must outlive the bot.
    explicit SnakeBotModel(const SnakeBotDescription& description);
    SnakeBotModel(const SnakeBotModel&) = delete;
    SnakeBotModel& operator=(const SnakeBotModel&) = delete;
    ~SnakeBotModel() override;

    // Everything passed must outlive the bot (or the next SetContext). Faces the bot along the
    // snake's head rotation.
    void SetContext(SnakeModel* snakeModel, Grid2DMaxRadiusReference* gridReference, const Grid2DLines* obstaclesGrid,
                    const ISnakeManager* snakeManager, const DaruzIdezazManager* daruzIdezazManager,
                    const IPelletManager* pelletManager, const GameModeDescription* gameModeDescription);

    // One steering decision. A zero centre and squared radius 0 outside DaruzIdezaz.
    void Update(const glm::vec2& safeAreaCenter, float safeAreaRadiusSqr);
    // Decides and signals the power-up use; the signal lasts until the end of the frame, through
    // a routine started on the host. Main thread.
    void UpdatePowerUp(engine::Component& routineHost);
    void ClearTempData();

    // ---- controls
    glm::vec3 direction() const override { return direction_; }
    float normalizedMagnitude() const override { return 1.0f; }
    bool isPowerUpUsed() const override { return isPowerUpUsed_; }
    void isPowerUpUsed(bool value) override { isPowerUpUsed_ = value; }
    bool isSpeedingUp() const override { return isSpeedingUp_; }
    void UsePowerUp() override;

    // ---- the decision's parts, exposed for the offline server and tests
    void RefreshObjectsInRange(const glm::vec2& head, const glm::vec2& safeAreaCenter, float safeAreaRadiusSqr);
    bool ShouldTargetSnake(const SnakeModel& other, const Grid2DMaxRadiusObject& position) const;
    // The summed value of the collectibles along heading d within maxDistance, and the nearest
    // of them (all zero when none).
    float CalculateCollectibleScore(const glm::vec3& d, const glm::vec3& n, float maxDistance,
                                    Grid2DMaxRadiusObject& nearest) const;
    // The same over the listed collectibles only (indexes in increasing order).
    float CalculateCollectibleScore(HeadingBuckets::Row candidates, const glm::vec3& d, const glm::vec3& n,
                                    float maxDistance, Grid2DMaxRadiusObject& nearest) const;
    bool ShouldUseSpeedUp() const;
    // What a collectible in range is worth per unit of closeness (its pellet gain, or the kill
    // coin's score scaled).
    float CollectibleMultiplier(const Grid2DMaxRadiusObject& collectible) const;
    bool ShouldUsePowerup() const;
    static void NormalizeScores(std::vector<float>& scores);
    // The heading actually asked for when `best` won: a turn round is capped at heading 8 or
    // count - 8, towards the side whose smallest normalised clearance is larger.
    static int ChooseSide(int best, const std::vector<float>& distanceScores);

    SnakeModel* snakeModel() const { return snakeModel_; }
    const SnakeBotDescription& snakeBotDescription() const { return *description_; }
    const KillCoinDescription* killCoinDescription() const { return killCoinDescription_; }
    float lastPowerUpUseTime() const { return lastPowerUpUseTime_; }

    // Scratch of the last decision (emptied by ClearTempData).
    const std::vector<Grid2DMaxRadiusObject>& snakesCollidersInRange() const { return snakesCollidersInRange_; }
    const std::vector<Grid2DMaxRadiusObject>& collectiblesInRange() const { return collectiblesInRange_; }
    const std::vector<const ObstacleLine*>& obstacleLinesInRange() const { return obstacleLinesInRange_; }
    const std::vector<glm::vec3>& headDirections() const { return headDirections_; }
    const std::vector<float>& pelletScores() const { return pelletScores_; }
    const std::vector<float>& directionChangeScores() const { return directionChangeScores_; }
    const std::vector<float>& distanceScores() const { return distanceScores_; }
    const std::vector<float>& safeAreaScores() const { return safeAreaScores_; }
    const std::vector<Grid2DMaxRadiusObject>& closestCollectibles() const { return closestCollectibles_; }
    // The heading index the last decision chose (before aiming at food).
    int chosenHeading() const { return chosenHeading_; }

private:
    engine::Routine EndPowerUpUseAtEndOfFrame();
    // The collectible scan over the given indexes, in their order.
    template <typename Indexes>
    float ScoreCollectibles(const Indexes& indexes, const glm::vec3& d, const glm::vec3& n, float maxDistance,
                            Grid2DMaxRadiusObject& nearest) const;
    // How far off a heading's line a collectible still counts for it.
    float CollectibleCorridor() const;
    // RefreshObjectsInRange; with kWithColliders, also each collider's offset and snake
    // collider and the circles that can stop a heading for a bot of that width, made as the
    // colliders are met.
    template <bool kWithColliders>
    void GatherObjectsInRange(const glm::vec2& head, const glm::vec2& safeAreaCenter, float safeAreaRadiusSqr,
                              float width);

    // A collectible's worth not looked up yet (no worth is not a number).
    static constexpr float kUnknownMultiplier = std::numeric_limits<float>::quiet_NaN();

    bool isPowerUpUsed_ = false;
    bool isSpeedingUp_ = false;
    glm::vec3 direction_{1.0f, 0.0f, 0.0f};
    SnakeModel* snakeModel_ = nullptr;
    const ISnakeManager* snakeManager_ = nullptr;
    const SnakeBotDescription* description_;
    const DaruzIdezazManager* daruzIdezazManager_ = nullptr;
    const IPelletManager* pelletManager_ = nullptr;
    Grid2DMaxRadiusReference* gridReference_ = nullptr;
    const Grid2DLines* obstaclesGrid_ = nullptr;
    const KillCoinDescription* killCoinDescription_ = nullptr;

    std::vector<Grid2DMaxRadiusObject> snakesCollidersInRange_;
    std::vector<Grid2DMaxRadiusObject> collectiblesInRange_;
    std::vector<const ObstacleLine*> obstacleLinesInRange_;
    std::vector<glm::vec3> headDirections_;
    std::vector<float> pelletScores_;
    std::vector<float> directionChangeScores_;
    std::vector<float> distanceScores_;
    std::vector<float> safeAreaScores_;
    std::vector<Grid2DMaxRadiusObject> closestCollectibles_;
    std::vector<glm::vec2> headColliderOffsets_;           // of the colliders that are their snake's head
    std::vector<BotUtils::SnakeObstacle> snakeObstacles_;  // those that can stop a heading
    HeadingBuckets headingObstacles_;                      // per heading, those that may stop it
    HeadingBuckets headingCollectibles_;                   // per heading, those in its corridor's reach
    mutable std::vector<float> collectibleMultipliers_;    // beside the collectibles, once filled, each looked up once
    std::vector<glm::vec2> collectibleOffsets_;
    std::vector<std::pair<glm::vec2, glm::vec2>> obstacleOffsets_;
    float lastPowerUpUseTime_ = std::numeric_limits<float>::lowest();
    int chosenHeading_ = 0;
};

}  // namespace brenmoor

#pragma once
// The steering of an offline critter: it picks, among 18 headings 20 degrees apart, one that
// keeps the critter clear of snake heads and obstacles, and stops when boxed in. Main thread
// only (its grid query uses the grid's shared list).

#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "simulation/grids/Grid2DMaxRadiusObject.h"

namespace brenmoor {

class Grid2DLines;
class Grid2DMaxRadiusReference;
class ISnakeManager;
class ObstacleLine;
class PowerUpBotDescription;
class PowerUpCritterModel;
class SnakeModel;

class PowerUpBotModel {
public:
    static constexpr float MAX_SCAN_DISTANCE = 8.0f;
    static constexpr int HEADING_COUNT = 18;
    static constexpr float HEADING_STEP = 20.0f;
    // A moving critter re-decides early when less than this is clear straight ahead.
    static constexpr float MIN_CLEAR_DISTANCE_AHEAD = 4.0f;

    // The description must outlive the bot.
    explicit PowerUpBotModel(const PowerUpBotDescription& description) : description_(&description) {}

    // Everything passed must outlive the bot (or the next SetContext).
    void SetContext(PowerUpCritterModel* model, const ISnakeManager* snakeManager,
                    Grid2DMaxRadiusReference* gridReference, const Grid2DLines* obstaclesGrid);
    // One steering step at the current engine time.
    void Update();
    // The same at a given engine time (the bot manager's clock, or a test's).
    void Update(float now);

    void RefreshObjectsInRange(const glm::vec2& position);
    void ProcessAngle(float angle);
    // The smallest score from start up to, not including, end (the largest float when empty).
    static float GetMinScore(const std::vector<float>& scores, int start, int end);
    bool ShouldAvoidSnake(const SnakeModel& snake) const;

    PowerUpCritterModel* model() const { return model_; }
    const PowerUpBotDescription& description() const { return *description_; }
    float lastAngleChangeTime() const { return lastAngleChangeTime_; }
    // The scores of the last decision, kept until the next Update (read by tests).
    const std::vector<float>& lastDistanceScores() const { return lastDistanceScores_; }

private:
    PowerUpCritterModel* model_ = nullptr;
    const PowerUpBotDescription* description_;
    float lastAngleChangeTime_ = 0.0f;
    const ISnakeManager* snakeManager_ = nullptr;
    Grid2DMaxRadiusReference* gridReference_ = nullptr;
    const Grid2DLines* obstaclesGrid_ = nullptr;

    std::vector<Grid2DMaxRadiusObject> snakesCollidersInRange_;
    std::vector<const ObstacleLine*> obstacleLinesInRange_;
    std::vector<float> angles_;
    std::vector<float> distanceScores_;
    std::vector<glm::vec2> snakeColliderOffsets_;
    std::vector<std::pair<glm::vec2, glm::vec2>> obstacleOffsets_;
    std::vector<float> lastDistanceScores_;
};

}  // namespace brenmoor

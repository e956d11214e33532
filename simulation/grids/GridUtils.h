#pragma once
// Building a level's grids, and free-space tests of the ground plane against the obstacle
// grid and the snakes' bodies in the match grid.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "core/utils/Shapes.h"
#include "engine/native/NativeList.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/ObstacleLine.h"

namespace brenmoor {

class GameModeDescription;
class LevelDescription;
class LevelModel;
struct Obstacle;

class GridUtils {
public:
    static constexpr int kMatchGridDimensionCellCount = 50;
    static constexpr int kMatchGridCellCapacity = 100;
    static constexpr int kObstaclesGridDimensionCellCount = 25;
    static constexpr float kGridMargin = 5.0f;

    // The match grid of a level: 50 by 50 cells of 100 slots at start over the level's
    // bounds plus the margin, with the game mode's largest collider radius.
    static std::unique_ptr<Grid2DMaxRadiusReference> CreateGridReference(const GameModeDescription& gameModeDescription,
                                                                         const LevelModel& levelModel);
    // The largest of: the snake's collider radius times its scale multiplier at full
    // length, the mode's pellets' radii and its critters' radii (missing ones count 0).
    static float FindMaxColliderRadius(const GameModeDescription& gameModeDescription);

    // The obstacle grid of a level: 25 by 25 cells of 1 slot at start. With boundsOnly,
    // only the last obstacle of the list (the outer outline) is filed.
    static std::unique_ptr<Grid2DLines> CreateObstaclesGrid(const LevelDescription& levelDescription, bool boundsOnly);
    // Files the obstacle's closed outline, one segment per corner, owned by the grid.
    static void AddObstacleToGrid(Grid2DLines& obstaclesGrid, const Obstacle& obstacle);

    static glm::vec2 GetCenter(const Bounds& bounds) { return {bounds.center.x, bounds.center.z}; }
    static glm::vec2 GetSize(const Bounds& bounds) {
        return {2.0f * bounds.extents.x + kGridMargin, 2.0f * bounds.extents.z + kGridMargin};
    }

    // Empties `obstaclesRetrieved`, fills it with the obstacle lines filed near the shape,
    // and returns false at the first one the shape touches; true otherwise.
    static bool IsSpaceFreeOfObstacles(const glm::vec2& position, float radius, const Grid2DLines& obstaclesGrid,
                                       std::vector<ObstacleLine*>& obstaclesRetrieved);
    // Whether no obstacle line filed near the rectangle touches it; the first that does ends
    // the look, and nothing is copied out.
    static bool IsSpaceFreeOfObstacles(const Rect& rect, const Grid2DLines& obstaclesGrid);
    // False when any snake body position is near the shape (within the match grid's
    // query reach) or an obstacle touches it. Pellets, critters, coins and fire balls do
    // not block.
    static bool IsSpaceFreeOfAllObstacleTypes(const glm::vec2& position, float radius,
                                              Grid2DMaxRadiusReference& gridReference, const Grid2DLines& obstaclesGrid,
                                              engine::NativeList<Grid2DMaxRadiusObject>& gridObjectsRetrieved,
                                              std::vector<ObstacleLine*>& obstaclesRetrieved);
    // The same for a rectangle, a snake body position counting when it lies in the rectangle
    // grown by the match grid's query reach, an obstacle when it touches the rectangle itself.
    static bool IsSpaceFreeOfAllObstacleTypes(const Rect& rect, const Grid2DMaxRadiusReference& gridReference,
                                              const Grid2DLines& obstaclesGrid);
};

}  // namespace brenmoor

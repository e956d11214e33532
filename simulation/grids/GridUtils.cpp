/*
 * Builds the two ground-plane grids of a match and answers from them whether a circle or rectangle
 * is free. The match grid takes its area from the level's bounds and its object radius from the
 * game mode's colliders; the obstacle grid is filled with one line per obstacle edge. The tests
 * that cover all obstacle types ask the match grid for snake positions first and go on to the
 * obstacle lines only if none is found. World x and z serve as the grids' x and y.
 */
#include "simulation/grids/GridUtils.h"

#include <algorithm>

#include "data/descriptions/LevelDescription.h"
#include "data/items/MatchItems.h"
#include "engine/Log.h"
#include "simulation/collision/CollisionUtils.h"
#include "simulation/level/LevelModel.h"

namespace brenmoor {

std::unique_ptr<Grid2DMaxRadiusReference> GridUtils::CreateGridReference(const GameModeDescription& gameModeDescription,
                                                                         const LevelModel& levelModel) {
    return std::make_unique<Grid2DMaxRadiusReference>(kMatchGridDimensionCellCount, kMatchGridCellCapacity,
                                                      GetCenter(levelModel.bounds), GetSize(levelModel.bounds),
                                                      FindMaxColliderRadius(gameModeDescription));
}

// The snake counts at the size its scale curve gives at 1. With a snake radius of 0.5, a curve
// value of 4, a pellet of 0.3 and a critter of 1.5 the result is 2. Null descriptions are skipped,
// and with none at all the result is 0.
float GridUtils::FindMaxColliderRadius(const GameModeDescription& gameModeDescription) {
    float radius = 0.0f;
    if (const SnakeDescription* snake = gameModeDescription.snake)
        radius = snake->colliderRadius * snake->scaleMultiplierCurve.Evaluate(1.0f);
    for (const PelletDescription* pellet : gameModeDescription.GetPellets()) {
        if (pellet != nullptr) radius = std::max(radius, pellet->colliderRadius);
    }
    for (const PowerUpCritterDescription* critter : gameModeDescription.powerUpCritters) {
        if (critter != nullptr) radius = std::max(radius, critter->colliderRadius);
    }
    return radius;
}

// With boundsOnly the last obstacle in the list stands for the level's bounds, so the order of the
// level's obstacles matters. A list without obstacles then gives an empty grid, not null.
std::unique_ptr<Grid2DLines> GridUtils::CreateObstaclesGrid(const LevelDescription& levelDescription, bool boundsOnly) {
    auto grid = std::make_unique<Grid2DLines>(kObstaclesGridDimensionCellCount, 0, GetCenter(levelDescription.bounds),
                                              GetSize(levelDescription.bounds));
    const std::vector<Obstacle>& obstacles = levelDescription.obstacles;
    if (boundsOnly) {
        if (obstacles.empty()) {
            engine::Log::Warning("A bounds-only obstacle grid was asked of a level without obstacles");
            return grid;
        }
        AddObstacleToGrid(*grid, obstacles.back());
        return grid;
    }
    for (const Obstacle& obstacle : obstacles) AddObstacleToGrid(*grid, obstacle);
    return grid;
}

void GridUtils::AddObstacleToGrid(Grid2DLines& obstaclesGrid, const Obstacle& obstacle) {
    const std::size_t n = obstacle.colliderPoints.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& a = obstacle.colliderPoints[i];
        // The modulo closes the outline: 4 corners give the edges 0-1, 1-2, 2-3 and 3-0. Normal i
        // belongs to the edge that starts at corner i. Without corners the loop never runs, so
        // there is no modulo by zero.
        const glm::vec3& b = obstacle.colliderPoints[(i + 1) % n];
        // A record with fewer normals than corners gets a zero normal, not a read past its list.
        const glm::vec3 normal = i < obstacle.normals.size() ? obstacle.normals[i] : glm::vec3(0.0f);
        obstaclesGrid.Insert(
            std::make_unique<ObstacleLine>(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z), glm::vec2(normal.x, normal.z)));
    }
}

// The grid narrows the choice to lines near the circle, and the collision test then decides.
// Afterwards the list holds the lines the query found, not just those that touch the circle.
bool GridUtils::IsSpaceFreeOfObstacles(const glm::vec2& position, float radius, const Grid2DLines& obstaclesGrid,
                                       std::vector<ObstacleLine*>& obstaclesRetrieved) {
    obstaclesRetrieved.clear();
    obstaclesGrid.GetObjectsWithinDistance(position, radius, obstaclesRetrieved);
    for (const ObstacleLine* line : obstaclesRetrieved) {
        if (CollisionUtils::CircleLineCollision(position, radius, line->gridPosition(), line->secondGridPosition()))
            return false;
    }
    return true;
}

bool GridUtils::IsSpaceFreeOfObstacles(const Rect& rect, const Grid2DLines& obstaclesGrid) {
    return !obstaclesGrid.AnyWithinRect<ObstacleLine>(rect, [&rect](const ObstacleLine* line) {
        return CollisionUtils::RectangleLineCollision(rect, line->gridPosition(), line->secondGridPosition());
    });
}

namespace {
// A value, so that the grid's walk inlines the test.
struct IsSnakePosition {
    // The kind alone decides, so a caller cannot exempt one snake's body from the test.
    bool operator()(const Grid2DMaxRadiusObject& object) const {
        return Grid2DMaxRadiusObjectType::IsSnakePosition(object.typeId);
    }
};
}  // namespace

bool GridUtils::IsSpaceFreeOfAllObstacleTypes(const glm::vec2& position, float radius,
                                              Grid2DMaxRadiusReference& gridReference, const Grid2DLines& obstaclesGrid,
                                              engine::NativeList<Grid2DMaxRadiusObject>& gridObjectsRetrieved,
                                              std::vector<ObstacleLine*>& obstaclesRetrieved) {
    // Both lists are emptied before the snake test, so an early return leaves no results of a
    // previous call in them.
    obstaclesRetrieved.clear();
    // Only whether a snake is there matters: nothing is copied out, pellets included.
    gridObjectsRetrieved.Clear();
    if (gridReference.GetGrid().AnyPassingWithinDistance(position, radius, IsSnakePosition{})) return false;
    return IsSpaceFreeOfObstacles(position, radius, obstaclesGrid, obstaclesRetrieved);
}

// The rectangle form needs no lists from the caller; snakes are again tested before obstacle
// lines.
bool GridUtils::IsSpaceFreeOfAllObstacleTypes(const Rect& rect, const Grid2DMaxRadiusReference& gridReference,
                                              const Grid2DLines& obstaclesGrid) {
    // Only whether something blocks matters: nothing is copied out, and the first blocker ends it.
    if (Grid2DMaxRadiusUtils::AnyWithinRect(gridReference.GetGrid(), rect, IsSnakePosition{})) return false;
    return IsSpaceFreeOfObstacles(rect, obstaclesGrid);
}

}  // namespace brenmoor

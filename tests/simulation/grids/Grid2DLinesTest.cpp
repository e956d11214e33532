#include "simulation/grids/Grid2DLines.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "data/descriptions/LevelDescription.h"
#include "data/items/MatchItems.h"
#include "simulation/collision/CollisionUtils.h"
#include "simulation/grids/GridUtils.h"
#include "simulation/grids/ObstacleLine.h"
#include "simulation/level/LevelModel.h"

namespace brenmoor {
namespace {

TEST(Grid2DLinesTest, LineIsFoundOnceFromEveryCellItCrosses) {
    Grid2DLines grid(10, 0, glm::vec2(0), glm::vec2(100));  // cells of 10 by 10
    ObstacleLine diagonal({-45, -45}, {45, 45}, {0, 1});
    ObstacleLine far({-45, 45}, {-35, 45}, {0, 1});
    grid.Insert(&diagonal);
    grid.Insert(&far);

    std::vector<ObstacleLine*> found;
    grid.GetObjectsWithinDistance({0, 0}, 30.0f, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &diagonal);

    grid.GetObjectsWithinDistance({0, 0}, 1u << 29, found);  // appends; each line once
    EXPECT_EQ(found.size(), 3u);

    std::vector<ObstacleLine*> none;
    grid.GetObjectsWithinDistance({500, 500}, 10.0f, none);  // wholly outside
    EXPECT_TRUE(none.empty());

    grid.Remove(&diagonal);
    grid.GetObjectsWithinDistance({0, 0}, 30.0f, none);
    EXPECT_TRUE(none.empty());
}

TEST(Grid2DLinesTest, LineCellsWalkFromStartToEnd) {
    Grid2DLines grid(10, 0, glm::vec2(0), glm::vec2(100));
    auto cells = grid.GetLineCells({-45, -45}, {-15, -45});
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells.front(), std::make_pair(0, 0));
    EXPECT_EQ(cells.back(), std::make_pair(3, 0));
}

TEST(GridUtilsTest, CircleIsFreeUnlessItTouchesALine) {
    Grid2DLines grid(10, 0, glm::vec2(0), glm::vec2(100));
    ObstacleLine wall({0, -10}, {0, 10}, {1, 0});
    grid.Insert(&wall);
    std::vector<ObstacleLine*> scratch;
    EXPECT_FALSE(GridUtils::IsSpaceFreeOfObstacles({0.5f, 0}, 1.0f, grid, scratch));
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfObstacles({1.0f, 0}, 1.0f, grid, scratch));  // touching is free
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfObstacles({30, 30}, 1.0f, grid, scratch));
    EXPECT_TRUE(scratch.empty());
    // Beyond the end the circle is tested against the end point.
    EXPECT_TRUE(CollisionUtils::CircleLineCollision({0.5f, 10.5f}, 1.0f, {0, -10}, {0, 10}));
    EXPECT_FALSE(CollisionUtils::CircleLineCollision({0, 11.5f}, 1.0f, {0, -10}, {0, 10}));
    EXPECT_FALSE(CollisionUtils::CircleLineCollision({0, 0}, 1.0f, {0, 0}, {0, 0}));  // zero length
}

TEST(Grid2DLinesTest, CellWalkEdgeCases) {
    Grid2DLines grid(10, 0, glm::vec2(0), glm::vec2(100));
    using Cells = std::vector<GridCell>;
    EXPECT_EQ(grid.GetLineCells({-44, -44}, {-41, -42}), (Cells{{0, 0}}));  // one cell
    EXPECT_EQ(grid.GetLineCells({-45, -45}, {-45, -45}), (Cells{{0, 0}}));  // zero length
    // Through a cell corner exactly: the tie steps by row first.
    EXPECT_EQ(grid.GetLineCells({-45, -45}, {-35, -35}), (Cells{{0, 0}, {0, 1}, {1, 1}}));
    // Ends in different cells but too close to step: only the start cell.
    EXPECT_EQ(grid.GetLineCells({-40.000004f, -45}, {-40, -45}).size(), 1u);
    // Leaving the grid ends the walk; a far end does not make it long.
    Cells out = grid.GetLineCells({45, 0}, {1e9f, 0});
    EXPECT_EQ(out, (Cells{{9, 5}}));
}

TEST(Grid2DLinesTest, SegmentsOutsideAreClippedNotMisfiled) {
    Grid2DLines grid(4, 0, glm::vec2(0), glm::vec2(40));
    ObstacleLine crossing({-100, 5}, {100, 5}, {0, 1});  // the whole row 2
    ObstacleLine beside({-30, 5}, {-25, 5}, {0, 1});     // left of the grid, inside its rows
    ObstacleLine huge({-1e30f, -1e30f}, {1e30f, 1e30f}, {0, 1});
    grid.Insert(&crossing);
    grid.Insert(&beside);
    grid.Insert(&huge);
    std::vector<ObstacleLine*> found;
    grid.GetObjectsWithinDistance({15, -5}, 1, found);  // the end of row 1, where x = -30 would be misfiled
    EXPECT_TRUE(found.empty());
    grid.GetObjectsWithinDistance({15, 5}, 1, found);
    EXPECT_EQ(found, (std::vector<ObstacleLine*>{&crossing}));
    grid.Remove(&crossing);
    grid.Remove(&huge);
    found.clear();
    grid.GetObjectsWithinRect(Rect(-20, -20, 40, 40), found);
    EXPECT_TRUE(found.empty());
}

TEST(Grid2DLinesTest, AGridWithoutCellsFindsNothing) {
    Grid2DLines grid(0, 0, glm::vec2(0), glm::vec2(100));
    ObstacleLine line({-5, 0}, {5, 0}, {0, 1});
    grid.Insert(&line);
    std::vector<ObstacleLine*> found;
    grid.GetObjectsWithinDistance({0, 0}, 1000, found);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfObstacles({0, 0}, 10, grid, found));
}

LevelDescription SquareLevel() {
    LevelDescription level;
    level.bounds = Bounds(glm::vec3(0, 1, 0), glm::vec3(100, 2, 100));
    Obstacle triangle({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, {{0, 0, -1}, {1, 0, 1}, {-1, 0, 0}});
    Obstacle outline({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}},
                     {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}});
    level.obstacles = {triangle, outline};
    return level;
}

TEST(GridUtilsTest, ObstacleGridsFromTheLevel) {
    LevelDescription level = SquareLevel();
    auto grid = GridUtils::CreateObstaclesGrid(level, false);
    EXPECT_EQ(grid->dimensionCellCount(), 25);
    EXPECT_EQ(grid->size(), glm::vec2(105, 105));
    std::vector<ObstacleLine*> found;
    grid->GetObjectsWithinDistance({4, 4}, 0.5f, found);
    ASSERT_EQ(found.size(), 1u);  // the diagonal
    EXPECT_EQ(found[0]->gridPosition(), glm::vec2(10, 0));
    found.clear();
    grid->GetObjectsWithinRect(Rect(-1, 4, 0.5f, 0.5f), found);
    ASSERT_EQ(found.size(), 1u);  // the closing segment: from the last corner back to the first
    EXPECT_EQ(found[0]->secondGridPosition(), glm::vec2(0, 0));
    EXPECT_EQ(found[0]->normal(), glm::vec2(-1, 0));
    EXPECT_FALSE(GridUtils::IsSpaceFreeOfObstacles(Rect(-1, 4, 2, 1), *grid, found));
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfObstacles(Rect(-3, 4, 2, 1), *grid, found));

    auto bounds = GridUtils::CreateObstaclesGrid(level, true);
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfObstacles({4, 4}, 3, *bounds, found));
    EXPECT_FALSE(GridUtils::IsSpaceFreeOfObstacles({49, 0}, 3, *bounds, found));
    level.obstacles.clear();
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfObstacles({49, 0}, 3, *GridUtils::CreateObstaclesGrid(level, true), found));
}

TEST(GridUtilsTest, OnlySnakeBodiesAndObstaclesBlockASpawn) {
    LevelDescription levelDescription = SquareLevel();
    LevelModel level(levelDescription);
    SnakeDescription snake;
    snake.colliderRadius = 0.5f;
    snake.scaleMultiplierCurve.keys = {{0, 1}, {1, 3}};
    PelletDescription pellet;
    pellet.colliderRadius = 0.3f;
    PowerUpCritterDescription critter;
    critter.colliderRadius = 1.25f;
    EndlessModeDescription mode;
    mode.snake = &snake;
    mode.pellet = &pellet;
    mode.powerUpCritters = {&critter};
    EXPECT_FLOAT_EQ(GridUtils::FindMaxColliderRadius(mode), 1.5f);
    critter.colliderRadius = 2.0f;
    EXPECT_FLOAT_EQ(GridUtils::FindMaxColliderRadius(mode), 2.0f);
    EXPECT_FLOAT_EQ(GridUtils::FindMaxColliderRadius(EndlessModeDescription{}), 0.0f);

    auto reference = GridUtils::CreateGridReference(mode, level);
    Grid2DMaxRadius& grid = reference->GetGrid();
    EXPECT_EQ(grid.dimensionCellCount(), 50);
    EXPECT_EQ(grid.cellStartIndexes()[1], 100);
    EXPECT_EQ(grid.objectMaxRadius(), 2.0f);
    auto obstacles = GridUtils::CreateObstaclesGrid(levelDescription, true);
    engine::NativeList<Grid2DMaxRadiusObject> objects(engine::Allocator::Persistent);
    std::vector<ObstacleLine*> lines;

    grid.Insert(Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::PELLET, 1, {20, 20}});
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfAllObstacleTypes({20, 20}, 1, *reference, *obstacles, objects, lines));
    grid.Insert(Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::GetTypeId(0), 9, {23, 20}});
    EXPECT_FALSE(
        GridUtils::IsSpaceFreeOfAllObstacleTypes({20, 20}, 1, *reference, *obstacles, objects, lines));  // 3 <= 1 + 2
    EXPECT_TRUE(GridUtils::IsSpaceFreeOfAllObstacleTypes({19.9f, 20}, 1, *reference, *obstacles, objects, lines));
    EXPECT_FALSE(GridUtils::IsSpaceFreeOfAllObstacleTypes(Rect(24, 19, 1, 1), *reference, *obstacles, objects, lines));
    EXPECT_FALSE(GridUtils::IsSpaceFreeOfAllObstacleTypes({-49.5f, 0}, 1, *reference, *obstacles, objects, lines));
    objects.Dispose();
}

}  // namespace
}  // namespace brenmoor

#include "simulation/grids/Grid2DLines.h"

#include <gtest/gtest.h>

#include <vector>

#include "simulation/collision/CollisionUtils.h"
#include "simulation/grids/GridUtils.h"
#include "simulation/grids/ObstacleLine.h"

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

}  // namespace
}  // namespace brenmoor

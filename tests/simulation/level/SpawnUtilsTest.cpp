#include "simulation/level/SpawnUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/ObstacleLine.h"
#include "simulation/level/LevelModel.h"

namespace brenmoor {
namespace {

class SpawnUtilsTest : public ::testing::Test {
protected:
    // A 100 by 100 arena centred on the origin.
    LevelModel level{Bounds(glm::vec3(0), glm::vec3(100, 20, 100))};
    Grid2DLines grid{25, 0, glm::vec2(0), glm::vec2(105)};
    std::vector<ObstacleLine*> scratch;

    void Wall(glm::vec2 a, glm::vec2 b) { grid.Insert(std::make_unique<ObstacleLine>(a, b, glm::vec2(0, 1))); }
};

TEST_F(SpawnUtilsTest, FreeStartPositionIsReturnedUnchanged) {
    glm::vec3 start(3.25f, 1.5f, -7.75f);
    auto found = SpawnUtils::FindFreePositionForSphericalObject(start, 1.0f, {1, 0, 0}, level, grid, scratch);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, start);
}

TEST_F(SpawnUtilsTest, StepsAlongThePreferredDirectionPastAnObstacle) {
    Wall({5, -10}, {5, 10});  // a wall across the way at x = 5
    auto found = SpawnUtils::FindFreePositionForSphericalObject({4.5f, 0, 0}, 1.0f, {1, 0, 0}, level, grid, scratch);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, glm::vec3(6.5f, 0, 0));  // 4.5 and 5.5 overlap the wall
    EXPECT_FALSE(scratch.empty());             // the scratch list holds the last test's lines
}

TEST_F(SpawnUtilsTest, TurnsBackTowardTheCentreAfterLeavingTheBox) {
    // The preferred way is blocked all the way out of the arena; the way back is free.
    for (int x = 40; x <= 60; x += 2) Wall({float(x), -1}, {float(x), 1});
    auto found = SpawnUtils::FindFreePositionForSphericalObject({40, 0, 0}, 2.0f, {1, 0, 0}, level, grid, scratch);
    ASSERT_TRUE(found.has_value());
    EXPECT_LT(found->x, 40.0f);
}

TEST_F(SpawnUtilsTest, HopelessSearchEndsWithNothing) {
    // A closed box around the centre that the object cannot fit outside of on the way back.
    Wall({-60, -60}, {60, -60});
    Wall({60, -60}, {60, 60});
    Wall({60, 60}, {-60, 60});
    Wall({-60, 60}, {-60, -60});
    for (float x = -58; x <= 58; x += 1) Wall({x, -58}, {x, 58});  // the whole inside is crossed by walls
    auto found = SpawnUtils::FindFreePositionForSphericalObject({0, 0, 0}, 1.0f, {1, 0, 0}, level, grid, scratch);
    EXPECT_FALSE(found.has_value());

    // A zero step never moves: it ends at once instead of testing the same place.
    auto still = SpawnUtils::FindFreePositionForSphericalObject({0, 0, 0}, 1.0f, {0, 0, 0}, level, grid, scratch);
    EXPECT_FALSE(still.has_value());
}

}  // namespace
}  // namespace brenmoor

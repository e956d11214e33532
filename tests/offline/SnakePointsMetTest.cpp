#include "offline/spawners/SnakePointsMet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "simulation/grids/Grid2DMaxRadius.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"

namespace brenmoor::testing {
namespace {

constexpr float kSnakePointsMaxRadius = 2.0f;
constexpr float kSnakePointsRadius = 1.0f;

bool GridSaysSnakeNear(const Grid2DMaxRadius& grid, const glm::vec2& point) {
    return grid.AnyPassingWithinDistance(point, kSnakePointsRadius, [](const Grid2DMaxRadiusObject& object) {
        return Grid2DMaxRadiusObjectType::IsSnakePosition(object.typeId);
    });
}

// The match's grid: two snake bodies winding over the arena, pellets among them.
class SnakePointsMetTest : public ::testing::Test {
protected:
    SnakePointsMetTest() : grid(50, 100, glm::vec2(0.0f), glm::vec2(120.0f), kSnakePointsMaxRadius) {
        int id = 0;
        for (int snake = 0; snake < 2; ++snake)
            for (float t = 0.0f; t < 60.0f; t += 0.3f)
                grid.Insert(Grid2DMaxRadiusObject{
                    Grid2DMaxRadiusObjectType::GetTypeId(snake), ++id,
                    glm::vec2(-30.0f + t, (snake == 0 ? -20.0f : 10.0f) + 6.0f * std::sin(t * 0.2f))});
        std::mt19937 random(7);
        std::uniform_real_distribution<float> anywhere(-60.0f, 60.0f);
        for (int i = 0; i < 300; ++i)
            grid.Insert(Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::PELLET, ++id,
                                              glm::vec2(anywhere(random), anywhere(random))});
    }
    Grid2DMaxRadius grid;
};

// A pellet's search: tries in one cell after another, each answered as the grid answers it.
TEST_F(SnakePointsMetTest, AnswersEveryTryAsTheGridDoes) {
    std::mt19937 random(104);
    std::uniform_real_distribution<float> inCell(0.0f, 6.0f);
    int tries = 0;
    int searches = 0;
    for (float cellX = -36.0f; cellX < 36.0f; cellX += 6.0f) {
        for (float cellZ = -30.0f; cellZ < 24.0f; cellZ += 6.0f) {
            SnakePointsMet met;
            for (int attempt = 0; attempt < 30; ++attempt, ++tries) {
                const glm::vec2 point(cellX + inCell(random), cellZ + inCell(random));
                ASSERT_EQ(met.AnyNear(grid, point, kSnakePointsRadius), GridSaysSnakeNear(grid, point))
                    << point.x << "," << point.y;
            }
            searches += met.searches();
        }
    }
    // Some tries were answered from the points met, or the test shows nothing.
    EXPECT_LT(searches, tries);
}

// Right at the edge of the reach of a point met (radius + the grid's largest radius), the
// grid decides, on both sides of the edge.
TEST_F(SnakePointsMetTest, AtTheEdgeOfTheReachTheGridDecides) {
    Grid2DMaxRadius lone(50, 100, glm::vec2(0.0f), glm::vec2(120.0f), kSnakePointsMaxRadius);
    const glm::vec2 snakePoint(10.0f, 10.0f);
    lone.Insert(Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::GetTypeId(3), 1, snakePoint});
    const float reach = kSnakePointsRadius + kSnakePointsMaxRadius;
    for (const float distance : {0.0f, reach * 0.5f, reach * 0.9994f, reach * 0.9996f, reach, std::nextafter(reach, 0.0f),
                                 std::nextafter(reach, 10.0f), reach * 1.0004f, reach * 2.0f}) {
        for (const glm::vec2 direction : {glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, -1.0f), glm::vec2(0.6f, 0.8f)}) {
            SnakePointsMet met;
            // The first try meets the snake point itself.
            ASSERT_TRUE(met.AnyNear(lone, snakePoint + glm::vec2(0.1f, 0.0f), kSnakePointsRadius));
            const glm::vec2 point = snakePoint + direction * distance;
            EXPECT_EQ(met.AnyNear(lone, point, kSnakePointsRadius), GridSaysSnakeNear(lone, point))
                << distance << " along " << direction.x << "," << direction.y;
        }
    }
}

}  // namespace
}  // namespace brenmoor::testing

/*
 * Checks that a path sampled from waypoints keeps its shape and length, and that a tween carries
 * an object along such a path in its parent's space. The path tests read the samples directly,
 * while the tween test goes through a manager that the fixture owns and advances by explicit
 * Update calls.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace {

TEST(SampledPathTest, ACatmullRomCurvePassesThroughEveryWaypointAtAnEvenSpeed) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {4, 0, 3}, {8, 0, 0}};
    SampledPath path(points, PathType::CatmullRom, 10);
    // Two segments of 10 steps share their joint: 2 × 10 + 1 = 21 samples, with the middle
    // waypoint at index 10.
    EXPECT_EQ(path.samples().size(), 21u);
    EXPECT_EQ(path.samples()[10], points[1]);
    EXPECT_EQ(path.Evaluate(0.0f), points[0]);
    EXPECT_EQ(path.Evaluate(1.0f), points[2]);
    // Symmetric path: halfway along its length is the middle waypoint.
    EXPECT_NEAR(glm::length(path.Evaluate(0.5f) - points[1]), 0.0f, 1e-3f);
    // The curve bends past the straight chord.
    EXPECT_GT(path.length(), 10.0f);
    SampledPath line(points, PathType::Linear, 10);
    // Each straight leg is sqrt(4² + 3²) = 5 long.
    EXPECT_FLOAT_EQ(line.length(), 10.0f);
}

TEST(SampledPathTest, RepeatedPointsNeverDivideByZero) {
    // Both waypoints coincide, so the path has length zero and there is no distance to divide by;
    // the shared point must come back.
    SampledPath path({{1, 1, 1}, {1, 1, 1}}, PathType::CatmullRom, 10);
    EXPECT_EQ(path.Evaluate(0.5f), glm::vec3(1.0f));
    SampledPath empty({}, PathType::CatmullRom, 10);
    EXPECT_EQ(empty.Evaluate(0.3f), glm::vec3(0.0f));
}

class PathTweenTest : public testing::EngineTest {
protected:
    PathTweenTest() { Tweens::SetManager(&manager); }
    // Runs before the manager member is destroyed, so Tweens is not left pointing at a dead
    // manager.
    ~PathTweenTest() override { Tweens::SetManager(nullptr); }
    TweenManager manager;
};

TEST_F(PathTweenTest, ALocalPathStartsWhereTheObjectIsWhenItBeginsAndEndsOnTheLastWaypoint) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* mover = GameObject::Create("Mover", &parent->transform());
    mover->transform().SetLocalPosition({0, 0, 5});
    TweenPtr tween = Tweens::LocalPath(mover->transform(), {{3, 0, 3}, {0, 0, 0}}, 1.0f, PathType::CatmullRom, 10);
    tween->SetEase(Ease::Linear);
    // A step of zero begins the tween without advancing it, which takes (0, 0, 5) as the start of
    // the path.
    manager.Update(0.0f, 0.0f);
    EXPECT_EQ(mover->transform().localPosition(), glm::vec3(0, 0, 5));
    for (int i = 0; i < 10; ++i) manager.Update(0.1f, 0.1f);
    EXPECT_NEAR(glm::length(mover->transform().localPosition()), 0.0f, 1e-5f);
    // The last waypoint is the parent's origin, so in world space the object ends at the parent's
    // x of 10.
    EXPECT_NEAR(mover->transform().position().x, 10.0f, 1e-5f);
}

}  // namespace
}  // namespace brenmoor::engine

#include "simulation/collision/CollisionUtils.h"

#include <gtest/gtest.h>

namespace brenmoor {
namespace {

TEST(CollisionUtilsTest, CircleTestsAreStrict) {
    EXPECT_FALSE(CollisionUtils::CircleCircleCollision({0, 0}, 1, {2, 0}, 1));
    EXPECT_TRUE(CollisionUtils::CircleCircleCollision({0, 0}, 1, {1.999f, 0}, 1));
    CircleCollider a({0, 0}, 1), b({0, 1.5f}, 0.6f);
    EXPECT_TRUE(CollisionUtils::AreColliding(a, b));
    b.SetRadius(0.5f);
    EXPECT_FALSE(CollisionUtils::AreColliding(a, b));
}

TEST(CollisionUtilsTest, RectangleAgainstSegmentUsesThePointNearestTheCentre) {
    Rect rect(0, 0, 10, 2);
    EXPECT_TRUE(CollisionUtils::RectangleLineCollision(rect, {5, -5}, {5, 5}));
    EXPECT_FALSE(CollisionUtils::RectangleLineCollision(rect, {0, 5}, {5, 5}));
    // Cuts the corner, but the point nearest the centre lies outside: missed by design.
    EXPECT_FALSE(CollisionUtils::RectangleLineCollision(rect, {-1, 1.5f}, {1.5f, -1}));
    EXPECT_FALSE(CollisionUtils::RectangleLineCollision(rect, {5, 1}, {5, 1}));  // zero length
    // Lower edges in, upper edges out.
    EXPECT_TRUE(CollisionUtils::RectangleLineCollision(Rect(5, 0, 2, 2), {5, -9}, {5, 9}));
    EXPECT_FALSE(CollisionUtils::RectangleLineCollision(Rect(3, 0, 2, 2), {5, -9}, {5, 9}));
}

TEST(CollisionUtilsTest, PenetrationVectorPutsTheCircleOnTheNormalSide) {
    const glm::vec2 a(-10, 0), b(10, 0), up(0, 1);
    // In front, overlapping by 0.25: pushed up by 0.25.
    glm::vec2 front = CollisionUtils::GetCircleLinePenetrationVector({0, 0.75f}, 1, a, b, up);
    EXPECT_FLOAT_EQ(front.x, 0);
    EXPECT_FLOAT_EQ(front.y, -0.25f);
    // Behind by 0.5: moved through to rest on the front, touching.
    glm::vec2 behind = CollisionUtils::GetCircleLinePenetrationVector({0, -0.5f}, 1, a, b, up);
    EXPECT_FLOAT_EQ(behind.y, -1.5f);
    EXPECT_EQ(CollisionUtils::GetCircleLinePenetrationVector({3, 0}, 1, a, b, up), glm::vec2(0));  // on the line
}

TEST(CollisionUtilsTest, RayAgainstSegment) {
    auto hit = CollisionUtils::GetRayLineSegmentIntersection({{0, -5}, {0, 1}}, {-1, 0}, {1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(*hit, glm::vec2(0, 0));
    EXPECT_FALSE(CollisionUtils::GetRayLineSegmentIntersection({{0, 5}, {0, 1}}, {-1, 0}, {1, 0}));   // behind
    EXPECT_FALSE(CollisionUtils::GetRayLineSegmentIntersection({{3, -5}, {0, 1}}, {-1, 0}, {1, 0}));  // past an end
    EXPECT_FALSE(CollisionUtils::GetRayLineSegmentIntersection({{-5, 0}, {1, 0}}, {-1, 0}, {1, 0}));  // along it
    auto own = CollisionUtils::GetRayLineSegmentIntersection({{0.5f, 0}, {0, 1}}, {-1, 0}, {1, 0});
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(*own, glm::vec2(0.5f, 0));
}

}  // namespace
}  // namespace brenmoor

/*
 * Checks the plain geometry helpers for boxes, rectangles and polygons with small shapes whose
 * results can be worked out by hand. No engine is involved, and the values are compared exactly
 * because the inputs are chosen to give exact floats.
 */
#include "core/utils/ShapeUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/utils/BoundsUtils.h"
#include "core/utils/RectUtils.h"
#include "core/utils/Shapes.h"

namespace brenmoor {
namespace {

TEST(BoundsUtilsTest, MovesThePointOntoTheNearestSide) {
    Bounds box(glm::vec3(0), glm::vec3(20, 10, 20));
    glm::vec3 direction;
    // From (9, 3, 2) the sides are 1, 19, 8 and 12 away in maximum x, minimum x, maximum z and
    // minimum z, so x moves to 10 and the direction is +x.
    EXPECT_EQ(BoundsUtils::GetClosestXZPointOnBounds(box, {9, 3, 2}, direction), glm::vec3(10, 3, 2));
    EXPECT_EQ(direction, glm::vec3(1, 0, 0));
    // All four distances tie at the centre: minimum x wins.
    EXPECT_EQ(BoundsUtils::GetClosestXZPointOnBounds(box, {0, 0, 0}, direction), glm::vec3(-10, 0, 0));
    EXPECT_EQ(direction, glm::vec3(-1, 0, 0));
    EXPECT_EQ(BoundsUtils::GetClosestXZPointOnBounds(box, {1, 0, -9}, direction), glm::vec3(1, 0, -10));
    EXPECT_EQ(direction, glm::vec3(0, 0, -1));
    // Outside the box the other coordinate and y stay where they are.
    EXPECT_EQ(BoundsUtils::GetClosestXZPointOnBounds(box, {30, 99, 12}), glm::vec3(30, 99, 10));
}

TEST(BoundsTest, EncapsulateTakesTheSmallestBoxHoldingBoth) {
    Bounds a(glm::vec3(0), glm::vec3(2));
    a.Encapsulate(Bounds(glm::vec3(5, 0, 0), glm::vec3(2)));
    EXPECT_EQ(a.min(), glm::vec3(-1, -1, -1));
    EXPECT_EQ(a.max(), glm::vec3(6, 1, 1));
}

TEST(RectUtilsTest, EncapsulateGrowsTowardThePoint) {
    Rect rect(0, 0, 1, 1);
    RectUtils::Encapsulate(rect, {2, -1});
    // A Rect is x, y, width, height. The top edge stays at 1 while y drops to -1, so the height
    // becomes 2.
    EXPECT_EQ(rect, Rect(0, -1, 2, 2));
    RectUtils::Encapsulate(rect, {1, 0});  // inside
    EXPECT_EQ(rect, Rect(0, -1, 2, 2));
    RectUtils::Encapsulate(rect, {-3, 4});
    EXPECT_EQ(rect, Rect(-3, -1, 5, 5));
}

TEST(ShapeUtilsTest, WindingAndOutwardNormalsInBothDirections) {
    std::vector<glm::vec2> square = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_TRUE(ShapeUtils::IsClockwise(square));
    // Normal i belongs to the edge from vertex i to the next, the last edge closing the shape. The
    // first edge runs up the left side, so it points to -x.
    EXPECT_EQ(ShapeUtils::GetNormals(square), (std::vector<glm::vec2>{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}));

    std::vector<glm::vec2> reversed(square.rbegin(), square.rend());  // (1,0) (1,1) (0,1) (0,0)
    EXPECT_FALSE(ShapeUtils::IsClockwise(reversed));
    // Reversing the winding must not turn the normals inward.
    EXPECT_EQ(ShapeUtils::GetNormals(reversed), (std::vector<glm::vec2>{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}));

    // Points on one line enclose no area, and that counts as not clockwise.
    std::vector<glm::vec2> flat = {{0, 0}, {1, 0}, {2, 0}};
    EXPECT_FALSE(ShapeUtils::IsClockwise(flat));

    // In 3D the shape is read in the XZ plane, and y plays no part.
    std::vector<glm::vec3> square3 = {{0, 5, 0}, {0, 5, 1}, {1, 5, 1}, {1, 5, 0}};
    EXPECT_EQ(ShapeUtils::GetNormals(square3), (std::vector<glm::vec3>{{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}}));
}

TEST(ShapeUtilsTest, FewerThanThreeVerticesFail) {
    std::vector<glm::vec2> two = {{0, 0}, {1, 1}};
    try {
        ShapeUtils::IsClockwise(two);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "To determine if a shape is clockwise, the algorithm needs at least 3 vertices.");
    }
    EXPECT_THROW(ShapeUtils::GetNormals(two), std::invalid_argument);
}

TEST(ShapeUtilsTest, RepeatedVertexGivesZeroNormal) {
    std::vector<glm::vec2> triangle = {{0, 0}, {0, 0}, {0, 1}, {1, 0}};
    std::vector<glm::vec2> normals = ShapeUtils::GetNormals(triangle);
    // The first edge has no length; the result is a zero vector, not the NaN of a division by
    // zero.
    EXPECT_EQ(normals[0], glm::vec2(0, 0));
}

}  // namespace
}  // namespace brenmoor

/*
 * Checks curve sampling against values that can be worked out by hand, mostly from points on a
 * straight line. Bezier chains are sampled into positions with matching rotations, single points
 * are tested for interpolation, handle movement and look direction, and Catmull splines for their
 * windows. The last test joins the parts through BezierShape, which sends its samples out in an
 * event and is the only one here that needs the engine fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "presentation/animation/BezierPoint.h"
#include "presentation/animation/BezierShape.h"
#include "presentation/animation/CatmullSpline.h"
#include "presentation/animation/Spline.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::splines {
namespace {

const glm::quat kNone(1.0f, 0.0f, 0.0f, 0.0f);
const glm::quat kQuarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));

// The handles lie one unit before and after the point along x. Points spaced 3 apart thus have
// their controls at thirds, which makes x run evenly along each segment.
BezierPoint Point(glm::vec3 p, glm::quat rotation = kNone) {
    return BezierPoint(p, p - glm::vec3(1.0f, 0.0f, 0.0f), p + glm::vec3(1.0f, 0.0f, 0.0f), rotation);
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct SampleCase {
    int points;
    bool closed;
    std::size_t expected;
};

// An open chain of n points gives (n - 1) * 16 + 1 samples: 17 for two and 33 for three. A closed
// one gives n * 16, so 48 for three, since the extra segment leads back to the start. The single
// open point and the empty closed chain give none.
TEST(SplineTest, SampleCountsOpenAndClosed) {
    for (const SampleCase& c : {SampleCase{2, false, 17}, SampleCase{3, false, 33}, SampleCase{3, true, 48},
                                SampleCase{1, false, 0}, SampleCase{0, true, 0}}) {
        std::vector<BezierPoint> chain;
        for (int i = 0; i < c.points; ++i) chain.push_back(Point({3.0f * static_cast<float>(i), 0.0f, 0.0f}));
        std::vector<glm::quat> rotations;
        const auto points = Spline::GetControlPoints(chain, 16, c.closed, rotations);
        EXPECT_EQ(points.size(), c.expected) << c.points << (c.closed ? " closed" : " open");
        // Callers pair the two lists by index, so they must have equal length even when empty.
        EXPECT_EQ(rotations.size(), points.size());
        if (c.closed && !points.empty()) {
            EXPECT_NE(points.back(), chain[0].position);  // the loop stops one step short of its start
            ExpectNear(points.front(), chain[0].position);
        }
    }
}

TEST(SplineTest, OpenShapeEndsOnItsPointsAndRotatesFromFirstToLast) {
    std::vector<BezierPoint> chain{Point({0, 0, 0}, kNone), Point({3, 0, 0}, kQuarter)};
    std::vector<glm::quat> rotations;
    const auto points = Spline::GetControlPoints(chain, 16, false, rotations);
    ASSERT_EQ(points.size(), 17u);
    ExpectNear(points.front(), chain[0].position);
    ExpectNear(points.back(), chain[1].position);
    EXPECT_NEAR(glm::dot(rotations.front(), kNone), 1.0f, 1e-6f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::fabs(glm::dot(rotations.back(), kQuarter)), 1.0f, 1e-6f);
    // Sample 8 of 16 is halfway, which is 45 of the 90 degrees.
    EXPECT_NEAR(glm::angle(rotations[8] * glm::inverse(kNone)), glm::radians(45.0f), 1e-4f);
}

TEST(SplineTest, FewerThanTwoColumnsAreRefused) {
    std::vector<BezierPoint> chain{Point({0, 0, 0}), Point({3, 0, 0}), Point({6, 0, 0})};
    for (int columns : {1, 0, -4}) {
        // Starts with one entry to show that a refused call also clears the output and leaves no
        // old rotations behind.
        std::vector<glm::quat> rotations{kNone};
        EXPECT_TRUE(Spline::GetControlPoints(chain, columns, true, rotations).empty()) << columns;
        EXPECT_TRUE(rotations.empty());
    }
}

TEST(BezierPointTest, CubicPositionClampsAndQuadraticDoesNot) {
    BezierPoint a({0, 0, 0}, {0, 0, -1}, {0, 0, 2}, kNone);
    BezierPoint b({3, 0, 0}, {3, 0, 2}, {3, 0, -1}, kNone);
    ExpectNear(BezierPoint::CubicPosition(a, b, 1.5f), b.position);
    ExpectNear(BezierPoint::CubicPosition(a, b, -1.0f), a.position);
    // At 0.5 the weights are 1/8, 3/8, 3/8 and 1/8: x is 3/8 * 3 + 1/8 * 3 = 1.5, and z is 3/8 * 2
    // + 3/8 * 2 = 1.5.
    ExpectNear(BezierPoint::CubicPosition(a, b, 0.5f), {1.5f, 0.0f, 1.5f});
    // (1 - t)^2 a + 2t(1 - t) a.out + t^2 b at t = 2: a + -4 a.out + 4 b.
    ExpectNear(BezierPoint::QuadraticPosition(a, b, 2.0f), {12.0f, 0.0f, -8.0f});
}

TEST(BezierPointTest, PositionAndTangentModes) {
    const glm::vec3 p(1.0f, 2.0f, 3.0f);
    BezierPoint point(p, p + glm::vec3(0, 1, 0), p + glm::vec3(0, 0, 1), kNone);
    // Handles are stored as absolute positions, so moving the point has to shift both by the same
    // amount to keep the curve's shape.
    point.SetPosition(p + glm::vec3(1, 0, 0));
    ExpectNear(point.tangentIn, p + glm::vec3(1, 1, 0));
    ExpectNear(point.tangentOut, p + glm::vec3(1, 0, 1));

    BezierPoint mirrored(p, p, p, kNone);
    // Mirrored puts the other handle at the same distance on the opposite side, whichever of the
    // two was set.
    mirrored.SetTangentOut(p + glm::vec3(1, 0, 0), BezierTangentMode::Mirrored);
    ExpectNear(mirrored.tangentIn, p - glm::vec3(1, 0, 0));
    mirrored.SetTangentIn(p + glm::vec3(0, 0, 3), BezierTangentMode::Mirrored);
    ExpectNear(mirrored.tangentOut, p - glm::vec3(0, 0, 3));

    BezierPoint aligned(p, p + glm::vec3(0, 1, 0), p, kNone);
    aligned.SetTangentOut(p + glm::vec3(2, 0, 0), BezierTangentMode::Aligned);
    // Aligned leaves the direction of the other handle alone and gives it the length of the moved
    // one: it still points along y, but its length goes from 1 to 2.
    ExpectNear(aligned.tangentIn, p + glm::vec3(0, 2, 0));
    // A handle on its point has no direction: it stays on the point.
    BezierPoint collapsed(p, p, p, kNone);
    collapsed.SetTangentOut(p + glm::vec3(2, 0, 0), BezierTangentMode::Aligned);
    ExpectNear(collapsed.tangentIn, p);

    BezierPoint free(p, p + glm::vec3(0, 1, 0), p, kNone);
    free.SetTangentOut(p + glm::vec3(5, 0, 0), BezierTangentMode::Free);
    ExpectNear(free.tangentIn, p + glm::vec3(0, 1, 0));
}

TEST(BezierPointTest, LookDirectionAtEndsAndInside) {
    std::vector<BezierPoint> chain{Point({0, 0, 0}), Point({2, 0, 0}), Point({4, 0, 0})};
    // An index of -1 stands for a missing neighbour. At the first point the result points back,
    // away from the chain; at the last it points onward.
    ExpectNear(BezierPoint::GetLookDirection(chain, 0, -1, 1), {-1, 0, 0});
    ExpectNear(BezierPoint::GetLookDirection(chain, 2, 1, -1), {1, 0, 0});
    ExpectNear(BezierPoint::GetLookDirection(chain, 1, 0, 2), {1, 0, 0});
    // With its out handle on the point, the two halves through the middle cancel.
    chain[1].tangentOut = chain[1].position;
    ExpectNear(BezierPoint::GetLookDirection(chain, 1, 0, 2), {0, 0, 0});
}

// Compares each axis by itself: the second pair is about 0.069 apart in total yet passes, because
// no axis differs by 0.05. A difference equal to the tolerance does not pass.
TEST(SplineMathTest, Approx3IsStrict) {
    EXPECT_FALSE(Math::Approx3({0, 0, 0}, {0.05f, 0, 0}, 0.05f));
    EXPECT_TRUE(Math::Approx3({0, 0, 0}, {0.04f, -0.04f, 0.04f}, 0.05f));
    EXPECT_FALSE(Math::Approx3({0, 0, 0}, {0, 0, -0.06f}, 0.05f));
}

TEST(CatmullSplineTest, WindowsOfFourPoints) {
    std::vector<glm::vec3> line;
    for (int i = 0; i < 5; ++i) line.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    CatmullSpline spline(line, 10);
    const auto points = spline.GetSplinePoints();
    // Five points hold two windows of four, and each adds 10 samples between its second and third
    // point: from 1 to 2, then from 2 up to 2.9.
    ASSERT_EQ(points.size(), 20u);
    ExpectNear(points.front(), line[1]);
    ExpectNear(points[10], line[2]);
    ExpectNear(points[5], {1.5f, 0.0f, 0.0f});
    EXPECT_LT(points.back().x, 3.0f);  // the last point but one is never reached
    // Three points do not fill a window, so nothing is returned.
    EXPECT_TRUE(CatmullSpline({line[0], line[1], line[2]}, 10).GetSplinePoints().empty());
}

class BezierShapeTest : public engine::testing::EngineTest {};

TEST_F(BezierShapeTest, DefaultArcAndRefresh) {
    BezierShape& shape = *engine::GameObject::Create("Shape")->AddComponent<BezierShape>();
    shape.Init();
    ASSERT_EQ(shape.points.size(), 2u);
    // Counts the calls, since the expectations inside the handler would pass unnoticed if it never
    // ran.
    int raised = 0;
    auto subscription = shape.UpdatedEvent.Subscribe(
        [&](const std::vector<glm::vec3>& points, const std::vector<glm::quat>& rotations) {
            ++raised;
            EXPECT_EQ(points.size(), 17u);
            EXPECT_EQ(rotations.size(), 17u);
            EXPECT_GT(points[8].z, 1.0f);  // bulges toward +z
        });
    shape.Refresh();
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace brenmoor::splines

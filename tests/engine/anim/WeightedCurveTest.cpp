#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

namespace brenmoor::engine {
namespace {

TEST(WeightedCurveTest, WrapModesRepeatTheKeys) {
    AnimationCurve curve({Keyframe{1.0f, 0.0f, 1.0f, 1.0f}, Keyframe{3.0f, 2.0f, 1.0f, 1.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 2.0f);  // held by default
    EXPECT_FLOAT_EQ(curve.Evaluate(-4.0f), 0.0f);
    curve.postWrapMode = WrapMode::Loop;
    curve.preWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(curve.Evaluate(4.5f), 1.5f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f);   // mirrored back from the first key
    EXPECT_NEAR(curve.Evaluate(-2.5f), 0.5f, 1e-5f);  // a whole period earlier
}

TEST(WeightedCurveTest, WeightsBendTheSegmentInTime) {
    Keyframe a{0.0f, 0.0f, 0.0f, 1.0f};
    Keyframe b{1.0f, 1.0f, 1.0f, 0.0f};
    const float plain = AnimationCurve({a, b}).Evaluate(0.25f);
    EXPECT_NEAR(plain, 0.25f, 1e-6f);
    // Default weights given explicitly answer the same.
    a.weightedMode = WeightedMode::Out;
    EXPECT_NEAR(AnimationCurve({a, b}).Evaluate(0.25f), plain, 1e-6f);
    // A heavy out weight with a flat tangent holds the start longer.
    a.outTangent = 0.0f;
    a.outWeight = 0.9f;
    b.weightedMode = WeightedMode::In;
    b.inWeight = 0.05f;
    b.inTangent = 0.0f;
    EXPECT_LT(AnimationCurve({a, b}).Evaluate(0.25f), 0.1f);
    EXPECT_NEAR(AnimationCurve({a, b}).Evaluate(1.0f), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace brenmoor::engine

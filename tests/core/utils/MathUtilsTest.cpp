/*
 * Checks the angle, modulo, smoothing, squared distance and bit helpers against values that can be
 * worked out by hand. The cases favour edges: half turns, negative or zero divisors, integer
 * limits, zero time steps and bit positions past a byte. The smoothing calls take the velocity by
 * reference and update it, so consecutive calls must pass the same variable.
 */
#include "core/utils/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/utils/BitUtils.h"

namespace brenmoor {
namespace {

TEST(MathUtilsTest, DeltaAngleTakesTheShortWay) {
    struct Case {
        float current, target, expected;
    };
    // Results lie above -180 and up to 180: a difference of -180 is reported as 180, and 540 is
    // reduced by one full turn to 180. From 10 to 350 the difference of 340 becomes -20.
    for (Case c : {Case{10, 350, -20}, Case{350, 10, 20}, Case{0, -180, 180}, Case{0, 540, 180}, Case{0, 180, 180},
                   Case{90, 90, 0}, Case{-720, 45, 45}}) {
        EXPECT_FLOAT_EQ(MathUtils::DeltaAngle(c.current, c.target), c.expected) << c.current << " -> " << c.target;
    }
    EXPECT_FLOAT_EQ(MathUtils::Repeat(7.5f, 5.0f), 2.5f);
    EXPECT_FLOAT_EQ(MathUtils::Repeat(-1.0f, 5.0f), 4.0f);
}

TEST(MathUtilsTest, ModuloTakesTheSignOfTheModulo) {
    EXPECT_EQ(MathUtils::Modulo(std::int64_t{-1}, std::int64_t{3}), 2);
    EXPECT_EQ(MathUtils::Modulo(std::int64_t{7}, std::int64_t{3}), 1);
    EXPECT_EQ(MathUtils::Modulo(std::int64_t{7}, std::int64_t{-3}), -2);
    EXPECT_EQ(MathUtils::Modulo(-1, 3), 2);  // 32-bit arguments use the 64-bit form
    // A zero modulo hands the value back instead of dividing.
    EXPECT_EQ(MathUtils::Modulo(std::int64_t{42}, std::int64_t{0}), 42);
    // The plain % operator is undefined for this pair, since the quotient does not fit in 64 bits.
    EXPECT_EQ(MathUtils::Modulo(std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}), 0);
    EXPECT_FLOAT_EQ(MathUtils::Modulo(-3.5f, 2.0f), 0.5f);
    EXPECT_DOUBLE_EQ(MathUtils::Modulo(-3.5, 2.0), 0.5);
    EXPECT_TRUE(std::isnan(MathUtils::Modulo(1.0f, 0.0f)));

    EXPECT_EQ(MathUtils::GetWrappedArrayIndex(-1, 4), 3);
    EXPECT_EQ(MathUtils::GetWrappedArrayIndex(4, 4), 0);
    EXPECT_EQ(MathUtils::GetWrappedArrayIndex(-1025, 1024), 1023);
    EXPECT_EQ(MathUtils::GetWrappedArrayIndex(5, 0), 5);
    // Adding the length to the index in 32 bits would overflow here.
    EXPECT_EQ(MathUtils::GetWrappedArrayIndex(std::numeric_limits<std::int32_t>::max(),
                                              std::numeric_limits<std::int32_t>::max() - 1),
              1);
}

TEST(MathUtilsTest, SmoothDampStepsLikeACriticallyDampedSpring) {
    float velocity = 3.0f;
    // With no elapsed time, neither the value nor the velocity changes.
    EXPECT_EQ(MathUtils::SmoothDamp(1.0f, 10.0f, velocity, 0.3f, 100.0f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);

    // One step worked by hand: smoothTime 1, dt 0.5: omega 2, x 1,
    // f = 1 / 2.715 (double, then float), change -10, t = -10.
    velocity = 0.0f;
    float value = MathUtils::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 1000.0f, 0.5f);
    auto f = static_cast<float>(1.0 / (1.0 + 1.0 + 0.48 + 0.235));
    EXPECT_EQ(velocity, (0.0f - 2.0f * -10.0f) * f);
    // The change and t add up to -20, and 10 - 20 / 2.715 is about 2.63. The velocity above is 20
    // / 2.715, about 7.37.
    EXPECT_EQ(value, (0.0f + 10.0f) + (-10.0f + -10.0f) * f);

    // A large step would pass the target: exactly the target, velocity 0.
    velocity = 50.0f;
    EXPECT_EQ(MathUtils::SmoothDamp(9.9f, 10.0f, velocity, 0.1f, 1000.0f, 1.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // maxSpeed 0: no pull toward the target, only the remaining velocity moves it.
    velocity = 0.0f;
    EXPECT_EQ(MathUtils::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.0f, 0.1f), 0.0f);
    velocity = 1.0f;
    EXPECT_GT(MathUtils::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.0f, 0.1f), 0.0f);
}

TEST(MathUtilsTest, SmoothDampAngleTurnsTheShortWayAndDoesNotWrap) {
    float velocity = 0.0f;
    float angle = MathUtils::SmoothDampAngle(350.0f, 10.0f, velocity, 0.1f, 10000.0f, 0.05f);
    EXPECT_GT(angle, 350.0f);  // toward 370, not back toward 10
    EXPECT_GT(velocity, 0.0f);
    // Angle and velocity are both fed back, so the motion settles over 200 steps. It ends at 370,
    // the same direction as 10.
    for (int i = 0; i < 200; ++i) angle = MathUtils::SmoothDampAngle(angle, 10.0f, velocity, 0.1f, 10000.0f, 0.05f);
    EXPECT_FLOAT_EQ(angle, 370.0f);
}

TEST(MathUtilsTest, SqrMagnitudeDifference) {
    EXPECT_EQ(MathUtils::SqrMagnitudeDifference(glm::vec2(0, 0), glm::vec2(3, 4)), 25.0f);
    EXPECT_EQ(MathUtils::SqrMagnitudeDifference(glm::vec3(1, 2, 3), glm::vec3(2, 4, 6)), 14.0f);
}

TEST(BitUtilsTest, ReadsAndSetsBitsOfAByte) {
    EXPECT_TRUE(BitUtils::IsBitSet(4, 2));
    EXPECT_FALSE(BitUtils::IsBitSet(4, 1));
    EXPECT_FALSE(BitUtils::IsBitSet(255, 8));
    EXPECT_TRUE(BitUtils::IsBitSet(255, 32));  // shift counts wrap at 32
    EXPECT_EQ(BitUtils::SetBitPosition(1, 7), 129);
    EXPECT_EQ(BitUtils::SetBitPosition(0, 0), 1);
    // Bit 8 would make 256, which a byte cannot hold. Setting throws, whereas reading bit 8 above
    // just gives false.
    EXPECT_THROW(BitUtils::SetBitPosition(0, 8), std::overflow_error);
    EXPECT_THROW(BitUtils::SetBitPosition(0, 31), std::overflow_error);
}

}  // namespace
}  // namespace brenmoor

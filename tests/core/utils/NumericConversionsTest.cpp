/*
 * Compares the wrapping conversions from double to integer with a slower reference calculation.
 * One table of values runs through the 32-bit unsigned, 32-bit signed and 16-bit forms, and the
 * expected results of the signed forms are casts of the same reference value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/utils/NumericConversions.h"

namespace brenmoor {
namespace {

// The wrapped truncation worked out the long way, for every double.
std::uint32_t NumericConversionsTestWrapped(double value) {
    // fmod of an infinity is NaN, and casting NaN to an integer is undefined.
    if (!std::isfinite(value)) return 0;
    double t = std::fmod(std::trunc(value), 4294967296.0);
    // fmod keeps the sign of its first argument: -1.5 truncates to -1, which becomes 4294967295.
    if (t < 0) t += 4294967296.0;
    return static_cast<std::uint32_t>(t);
}

TEST(NumericConversionsTest, WrappingTruncationKeepsTheLowBitsOfEveryValue) {
    const double inf = std::numeric_limits<double>::infinity();
    // The values sit on both sides of the 16-, 32- and 64-bit limits. From 2^63 upward a direct
    // cast to a signed 64-bit integer would be undefined.
    const double values[] = {0.0, -0.0, 0.5, -0.5, 0.999999, -0.999999, 1.0, -1.0, 1.5, -1.5, 123.75, -123.75,
                             32767.9, 32768.0, -32768.0, -32769.5, 65535.0, 65536.0, -65536.0,
                             2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0, 4294967295.0,
                             4294967296.0, -4294967296.0, 4294967297.5, -4294967297.5, 1e15 + 0.5, -1e15 - 0.5,
                             9007199254740993.0, std::ldexp(1.0, 62), -std::ldexp(1.0, 62),
                             std::nextafter(std::ldexp(1.0, 63), 0.0), -std::nextafter(std::ldexp(1.0, 63), 0.0),
                             std::ldexp(1.0, 63), -std::ldexp(1.0, 63), std::ldexp(3.0, 70), -std::ldexp(3.0, 70),
                             1e300, -1e300, std::numeric_limits<double>::denorm_min(), inf, -inf,
                             std::numeric_limits<double>::quiet_NaN()};
    for (double value : values) {
        const std::uint32_t wrapped = NumericConversionsTestWrapped(value);
        EXPECT_EQ(NumericConversions::TruncateToUInt32Wrapping(value), wrapped) << value;
        EXPECT_EQ(NumericConversions::TruncateToInt32Wrapping(value), static_cast<std::int32_t>(wrapped)) << value;
        // The low 16 bits decide: 32768 becomes -32768, and -32769.5 becomes 32767.
        EXPECT_EQ(NumericConversions::TruncateToInt16Wrapping(value),
                  static_cast<std::int16_t>(static_cast<std::uint16_t>(wrapped)))
            << value;
    }
}

}  // namespace
}  // namespace brenmoor

// Money differences and ratios stay exact in decimal until the ratio is made a float.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/Decimal.h"

namespace brenmoor {
namespace decimal_arithmetic_test {

Decimal D(const char* text) { return *Decimal::Parse(text); }

TEST(DecimalArithmetic, DifferencesKeepTheLargerScaleAndRatiosAreWorkedOutBeforeTheFloat) {
    struct Case {
        const char* a;
        const char* b;
        std::string difference;
        std::optional<float> ratio;
    };
    const std::vector<Case> cases = {
        {"9.99", "4.99", "5.00", 9.99f / 4.99f},
        {"4.99", "9.99", "-5.00", 4.99f / 9.99f},
        {"0", "4.99", "-4.99", 0.0f},
        {"4.99", "4.99", "0.00", 1.0f},
        {"10", "0.125", "9.875", 80.0f},
        // 0.1 + 0.2 in binary floating point is not 0.3; here 0.3 - 0.1 is exactly 0.2.
        {"0.3", "0.1", "0.2", 3.0f},
        {"-3", "1.5", "-4.5", -2.0f},
        {"1", "0", "1", std::nullopt},
        {"1", "0.00", "1.00", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Decimal> difference = Decimal::Subtract(D(c.a), D(c.b));
        ASSERT_TRUE(difference.has_value()) << c.a << " - " << c.b;
        EXPECT_EQ(difference->ToString(), c.difference) << c.a << " - " << c.b;
        const std::optional<float> ratio = Decimal::Ratio(D(c.a), D(c.b));
        ASSERT_EQ(ratio.has_value(), c.ratio.has_value()) << c.a << " / " << c.b;
        if (ratio) {
            EXPECT_FLOAT_EQ(*ratio, *c.ratio) << c.a << " / " << c.b;
        }
    }
    // A difference past 64-bit units is refused rather than wrapped.
    EXPECT_FALSE(Decimal::Subtract(Decimal(INT64_MAX), Decimal(-1)).has_value());
    EXPECT_FLOAT_EQ(D("12.5").ToFloat(), 12.5f);
}

}  // namespace decimal_arithmetic_test
}  // namespace brenmoor

#pragma once
// Float-to-integer conversions with a defined result for every input, where a
// plain cast would be undefined (out of range, not finite).

#include <cmath>
#include <cstdint>
#include <limits>

namespace brenmoor {

class NumericConversions {
public:
    // Truncates toward zero and keeps the low 32 bits of the two's-complement
    // result, as a wrapping integer conversion would; not-finite values give 0.
    static std::uint32_t TruncateToUInt32Wrapping(double value) {
        // Below 2^63 in size the 64-bit conversion truncates exactly and its low 32 bits are the
        // wrapped result: the common case skips the division. Not-a-number fails the test.
        if (std::fabs(value) < 9223372036854775808.0)
            return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
        if (!std::isfinite(value)) return 0;
        double t = std::fmod(std::trunc(value), 4294967296.0);  // exact for every double
        if (t < 0) t += 4294967296.0;
        return static_cast<std::uint32_t>(t);
    }
    static std::int32_t TruncateToInt32Wrapping(double value) {
        return static_cast<std::int32_t>(TruncateToUInt32Wrapping(value));
    }
    // Truncates toward zero, clamped to the 32-bit range (a far date's count of minutes shows
    // as the largest count, not a wrapped negative one); not-a-number gives 0.
    static std::int32_t TruncateToInt32Saturating(double value) {
        if (std::isnan(value)) return 0;
        if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
        if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(value);
    }
    static std::int16_t TruncateToInt16Wrapping(double value) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(TruncateToUInt32Wrapping(value)));
    }
};

}  // namespace brenmoor

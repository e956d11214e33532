#pragma once
// Float-to-integer conversions with a defined result for every input, where a
// plain cast would be undefined (out of range, not finite).

#include <cmath>
#include <cstdint>

namespace brenmoor {

class NumericConversions {
public:
    // Truncates toward zero and keeps the low 32 bits of the two's-complement
    // result, as a wrapping integer conversion would; not-finite values give 0.
    static std::uint32_t TruncateToUInt32Wrapping(double value) {
        if (!std::isfinite(value)) return 0;
        double t = std::fmod(std::trunc(value), 4294967296.0);  // exact for every double
        if (t < 0) t += 4294967296.0;
        return static_cast<std::uint32_t>(t);
    }
    static std::int32_t TruncateToInt32Wrapping(double value) {
        return static_cast<std::int32_t>(TruncateToUInt32Wrapping(value));
    }
    static std::int16_t TruncateToInt16Wrapping(double value) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(TruncateToUInt32Wrapping(value)));
    }
};

}  // namespace brenmoor

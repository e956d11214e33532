#pragma once
// The offline server's conversions of times, lengths and counts to wire integers: nearest,
// halves to even, and saturated at the type's ends so an out-of-range value never wraps.
#include <cmath>
#include <cstdint>
#include <limits>

namespace brenmoor {

struct ServerRounding {
    template <typename T>
    static T RoundSaturated(double value) {
        if (!(value > 0.0)) return 0;  // NaN and negatives become 0
        const double rounded = std::nearbyint(value);
        constexpr double top = static_cast<double>(std::numeric_limits<T>::max());
        if (rounded >= top) return std::numeric_limits<T>::max();
        return static_cast<T>(rounded);
    }
    static std::uint32_t ToUInt32(double value) { return RoundSaturated<std::uint32_t>(value); }
    static std::uint16_t ToUInt16(double value) { return RoundSaturated<std::uint16_t>(value); }
    // Seconds to whole milliseconds; the product is taken in single precision, as the game
    // computes its times.
    static std::uint32_t ToMilliseconds(float seconds) {
        const float milliseconds = seconds * 1000.0f;
        return ToUInt32(static_cast<double>(milliseconds));
    }
};

}  // namespace brenmoor

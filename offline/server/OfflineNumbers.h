#pragma once
// The conversions the device's server writes into its messages: nearest integer with halves
// to even, clamped to the field so that an oversized value saturates instead of wrapping.
#include <cmath>
#include <cstdint>
#include <limits>

namespace brenmoor {

class OfflineNumbers {
public:
    // Nearest integer, halves to even, clamped to [0, max]; not-a-number gives 0.
    static std::uint64_t RoundClamped(double value, std::uint64_t max) {
        if (std::isnan(value) || value <= 0.0) return 0;
        const double rounded = std::nearbyint(value);
        if (rounded >= static_cast<double>(max)) return max;
        return static_cast<std::uint64_t>(rounded);
    }
    static std::uint32_t ToUInt32(double value) {
        return static_cast<std::uint32_t>(RoundClamped(value, std::numeric_limits<std::uint32_t>::max()));
    }
    static std::uint16_t ToUInt16(double value) {
        return static_cast<std::uint16_t>(RoundClamped(value, std::numeric_limits<std::uint16_t>::max()));
    }
    // Seconds to whole milliseconds.
    static std::uint32_t Milliseconds(double seconds) { return ToUInt32(seconds * 1000.0); }
};

}  // namespace brenmoor

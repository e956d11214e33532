#pragma once
// Single bits of a byte. Bit 0 is the lowest.

#include <cstdint>
#include <stdexcept>

namespace brenmoor {

class BitUtils {
public:
    // The shift count is taken modulo 32, so positions 8 to 31 read as 0.
    static bool IsBitSet(std::uint8_t b, std::int32_t position) {
        return ((static_cast<std::uint32_t>(b) >> (static_cast<std::uint32_t>(position) & 31u)) & 1u) != 0;
    }
    // Positions 8 to 31 do not fit a byte: std::overflow_error.
    static std::uint8_t SetBitPosition(std::uint8_t b, std::int32_t position) {
        std::uint32_t value = static_cast<std::uint32_t>(b) | (1u << (static_cast<std::uint32_t>(position) & 31u));
        if (value > 0xFFu) throw std::overflow_error("Arithmetic operation resulted in an overflow.");
        return static_cast<std::uint8_t>(value);
    }
};

}  // namespace brenmoor

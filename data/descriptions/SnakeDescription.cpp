/*
 * Rounds a float pellet count to a whole score, working in double, which holds each float and the
 * uint32_t maximum exactly.
 */
#include "data/descriptions/SnakeDescription.h"

#include <limits>

namespace brenmoor {

uint32_t SnakeDescription::GetEndlessScore(float pelletCount) {
    // Written as a negation so that NaN, which fails the comparison, also gives 0.
    if (!(pelletCount > 0.0f)) return 0;
    const double value = static_cast<double>(pelletCount);
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    // Capped before the cast, since converting an out-of-range double to an integer is undefined.
    if (whole >= static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(whole);
}

}  // namespace brenmoor

/*
 * Keeps one fixed-seed generator per kind for the whole run; the enum value is the index, so a new
 * kind needs its own entry.
 */
#include "presentation/animation/CosmeticRandom.h"

#include <array>
#include <cstddef>

namespace brenmoor {

engine::SeededRandom& CosmeticRandom(CosmeticDraw kind) {
    static std::array<engine::SeededRandom, 3> sequences{engine::SeededRandom(101), engine::SeededRandom(202),
                                                         engine::SeededRandom(303)};
    return sequences[static_cast<std::size_t>(kind)];
}

}  // namespace brenmoor

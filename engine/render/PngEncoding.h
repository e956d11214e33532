#pragma once
// A picture as PNG bytes in memory, for pictures handed on rather than saved by the engine.
#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"

namespace brenmoor::engine {

// With its alpha, or without (24-bit RGB); empty for an empty picture or a failed encoding.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap, bool alpha = true);

}  // namespace brenmoor::engine

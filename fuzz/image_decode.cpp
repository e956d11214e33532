// Pictures come from assets and downloads: decoding any bytes must fail
// cleanly or give a picture whose pixel buffer matches its size.
#include <cstddef>
#include <cstdint>

#include "engine/render/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bitmap = brenmoor::engine::Bitmap::DecodeImage(data, size);
    if (bitmap && bitmap->pixels().size() != static_cast<std::size_t>(bitmap->width()) * bitmap->height() * 4u) {
        __builtin_trap();
    }
    return 0;
}

// Arbitrary bytes as a downloaded profile picture: none, or a picture within the caps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Texture.h"
#include "social/facebook/FacebookUserCaches.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brenmoor::FacebookPictureSettings settings;
    // Small caps let short inputs reach both limits: a 256 by 256 picture is exactly 65536 pixels
    // and may pass, 257 by 256 may not.
    settings.maxBytes = 64 * 1024;
    settings.maxPixels = 256 * 256;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto picture = brenmoor::FacebookUserInfo::DecodePicture(bytes, settings);
    // No picture is a valid result. The width is widened first, so the product cannot overflow
    // int.
    if (picture && (size > settings.maxBytes ||
                    static_cast<std::int64_t>(picture->width()) * picture->height() > settings.maxPixels ||
                    picture->width() <= 0))
        __builtin_trap();
    return 0;
}

#pragma once
// JPEG pictures (downloaded profile pictures) are decoded by libjpeg-turbo: its
// reader is hardened against damaged and hostile files, which the small
// single-header decoder used for PNG is not.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brenmoor::engine::detail {

// True when the bytes begin with a JPEG start-of-image marker.
bool LooksLikeJpeg(const std::uint8_t* data, std::size_t size);

// Decodes to RGBA, 8 bits a channel, top row first. Refuses pictures of more
// than `maxPixels` pixels before decoding any of them. On failure returns false
// and says why in `error`; `rgba` is then unspecified.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, long long maxPixels, std::vector<std::uint8_t>& rgba,
                int& width, int& height, std::string& error);

}  // namespace brenmoor::engine::detail

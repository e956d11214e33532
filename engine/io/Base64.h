#pragma once
// Base64 text of the standard alphabet with "=" padding, as carried in JSON bodies.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brenmoor::engine {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // None for text that is not base64 (a wrong character, a length that is not a multiple
    // of 4, padding anywhere but at the end).
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace brenmoor::engine

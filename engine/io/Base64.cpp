#include "engine/io/Base64.h"

namespace brenmoor::engine {

namespace {
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t block = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1) block |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) block |= bytes[i + 2];
        out.push_back(Alphabet[(block >> 18) & 63]);
        out.push_back(Alphabet[(block >> 12) & 63]);
        out.push_back(n > 1 ? Alphabet[(block >> 6) & 63] : '=');
        out.push_back(n > 2 ? Alphabet[block & 63] : '=');
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        std::uint32_t block = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            if (c == '=') {
                // Only the last one or two characters of the text may be padding.
                if (!last || j < 2) return std::nullopt;
                ++padding;
                block <<= 6;
                continue;
            }
            if (padding > 0) return std::nullopt;
            const int v = Value(c);
            if (v < 0) return std::nullopt;
            block = (block << 6) | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(block >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(block >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(block));
    }
    return out;
}

}  // namespace brenmoor::engine

/*
 * Computes a text's MD5 digest and converts digests between sixteen raw bytes and hexadecimal
 * text. Failure shows in two ways: Compute falls back to all zeros, while Parse returns none.
 */
#include "services/news/NewsHash.h"

#include <openssl/evp.h>

#include <algorithm>

namespace brenmoor {

NewsHash NewsHash::Compute(std::string_view text) {
    NewsHash hash;
    unsigned int length = 0;
    // The digest counts only if the call returns 1 and fills all 16 bytes; otherwise whatever was
    // written is cleared.
    if (EVP_Digest(text.data(), text.size(), hash.bytes.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != hash.bytes.size())
        hash.bytes.fill(0);
    return hash;
}

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::optional<NewsHash> NewsHash::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // Only the ends were trimmed, so white space between digits still fails, here or in HexValue.
    if (text.size() != 32) return std::nullopt;
    NewsHash hash;
    for (size_t i = 0; i < 16; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit is the high half: "a5" gives 10 * 16 + 5 = 165, which ToString splits
        // back into 10 and 5.
        hash.bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return hash;
}

bool NewsHash::IsZero() const {
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

std::string NewsHash::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

}  // namespace brenmoor

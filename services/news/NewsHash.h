#pragma once
// The 128-bit content hash of a news text (MD5 of its bytes): the bucket's "news.hash" holds
// its text form, 32 lower-case hexadecimal digits, and the news file is named after it. The
// publisher hashes the same way (`md5sum`).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brenmoor {

struct NewsHash {
    std::array<uint8_t, 16> bytes{};

    static NewsHash Compute(std::string_view text);
    // 32 hexadecimal digits, either case, with surrounding white space allowed (a file saved
    // with a line end); none for anything else.
    static std::optional<NewsHash> Parse(std::string_view text);
    bool IsZero() const;
    std::string ToString() const;
    bool operator==(const NewsHash&) const = default;
};

}  // namespace brenmoor

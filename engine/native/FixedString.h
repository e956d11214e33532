#pragma once
// Inline UTF-8 strings of fixed size (64, 512 or 4096 bytes in all): a 16-bit
// byte count, the bytes and room for a terminator, no heap storage, so records
// holding them stay plain values for native containers and jobs.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace brenmoor::engine {

template <int Size>
struct FixedString {
    static_assert(Size >= 4 && Size <= 65536, "fixed string size");
    // UTF-8 bytes it can hold: the size less the count and the terminator.
    static constexpr int Capacity = Size - 3;

    FixedString() = default;
    // Copies as much of the text as fits, cut at a character boundary.
    FixedString(std::string_view text) { TryCopyFrom(text); }               // NOLINT: implicit like the text it holds
    FixedString(const char* text) : FixedString(std::string_view(text)) {}  // NOLINT: as above
    FixedString& operator=(std::string_view text) {
        TryCopyFrom(text);
        return *this;
    }
    FixedString& operator=(const char* text) { return *this = std::string_view(text); }

    // Copies the text; false when it is longer than the capacity, in which case
    // the longest prefix that fits and ends on a character boundary is kept.
    bool TryCopyFrom(std::string_view text) {
        std::size_t count = text.size();
        bool whole = count <= static_cast<std::size_t>(Capacity);
        if (!whole) {
            count = Capacity;
            // Do not split a multi-byte character: back off over continuation bytes.
            while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) --count;
        }
        if (count > 0) std::memcpy(bytes_, text.data(), count);
        length_ = static_cast<std::uint16_t>(count);
        bytes_[count] = 0;
        return whole;
    }

    int Length() const { return length_; }
    bool IsEmpty() const { return length_ == 0; }
    void Clear() {
        length_ = 0;
        bytes_[0] = 0;
    }

    std::uint8_t* Data() { return bytes_; }
    const std::uint8_t* Data() const { return bytes_; }
    std::span<const std::uint8_t> Bytes() const { return {bytes_, length_}; }
    std::string_view View() const { return {reinterpret_cast<const char*>(bytes_), length_}; }
    std::string ToString() const { return std::string(View()); }

    // For readers that filled Data() themselves; `count` must not exceed Capacity.
    void SetLengthUnchecked(int count) {
        length_ = static_cast<std::uint16_t>(count < 0 ? 0 : (count > Capacity ? Capacity : count));
        bytes_[length_] = 0;
    }

    // A 32-bit hash of the content (FNV-1a): the same text always gives the same value.
    std::int32_t GetHashCode() const {
        std::uint32_t hash = 2166136261u;
        for (int i = 0; i < length_; ++i) hash = (hash ^ bytes_[i]) * 16777619u;
        return static_cast<std::int32_t>(hash);
    }

    friend bool operator==(const FixedString& a, const FixedString& b) { return a.View() == b.View(); }
    friend bool operator==(const FixedString& a, std::string_view b) { return a.View() == b; }

private:
    std::uint16_t length_ = 0;
    std::uint8_t bytes_[Size - 2] = {};
};

using FixedString64Bytes = FixedString<64>;
using FixedString512Bytes = FixedString<512>;
using FixedString4096Bytes = FixedString<4096>;

static_assert(sizeof(FixedString64Bytes) == 64 && FixedString64Bytes::Capacity == 61);
static_assert(sizeof(FixedString512Bytes) == 512 && FixedString512Bytes::Capacity == 509);
static_assert(sizeof(FixedString4096Bytes) == 4096 && FixedString4096Bytes::Capacity == 4093);

}  // namespace brenmoor::engine

template <int Size>
struct std::hash<brenmoor::engine::FixedString<Size>> {
    std::size_t operator()(const brenmoor::engine::FixedString<Size>& s) const noexcept {
        return static_cast<std::uint32_t>(s.GetHashCode());
    }
};

#pragma once
// Combines element hashes into one 32-bit number: h = 17, then h = h * 31 + hash(e) for each
// element in order, wrapping at 32 bits (computed unsigned, so the wrap is defined).
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Random.h"

namespace brenmoor {

struct HashCodeUtils {
    // The element's own hash: a `GetHashCode()` member when it has one; otherwise the platform
    // hash of its type: 32-bit integers and the unsigned 8- and 16-bit ones are their own value,
    // a signed 16-bit value is its low half or'ed with itself shifted up 16 bits, a signed byte
    // v ^ (v << 8), a character c | (c << 16), 64-bit integers fold their halves (low ^ high),
    // floats hash their bits (both zeros give 0), texts use the stable string hash, pointers
    // their identity; anything else std::hash.
    template <typename T>
    static int32_t HashOf(const T& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (requires { value.GetHashCode(); }) {
            return static_cast<int32_t>(value.GetHashCode());
        } else if constexpr (std::is_enum_v<V>) {
            return HashOf(static_cast<std::underlying_type_t<V>>(value));
        } else if constexpr (std::is_same_v<V, bool>) {
            return value ? 1 : 0;
        } else if constexpr (std::is_same_v<V, char> || std::is_same_v<V, char16_t>) {
            const auto c = static_cast<uint32_t>(static_cast<std::make_unsigned_t<V>>(value));
            return static_cast<int32_t>(c | (c << 16));
        } else if constexpr (std::is_same_v<V, int16_t>) {
            const auto u = static_cast<uint32_t>(static_cast<uint16_t>(value));
            return static_cast<int32_t>(u | (static_cast<uint32_t>(static_cast<int32_t>(value)) << 16));
        } else if constexpr (std::is_same_v<V, signed char>) {
            const auto u = static_cast<uint32_t>(static_cast<int32_t>(value));
            return static_cast<int32_t>(u ^ (u << 8));
        } else if constexpr (std::is_integral_v<V> && sizeof(V) <= 4) {
            return static_cast<int32_t>(value);
        } else if constexpr (std::is_integral_v<V>) {
            const auto u = static_cast<uint64_t>(value);
            return static_cast<int32_t>(static_cast<uint32_t>(u) ^ static_cast<uint32_t>(u >> 32));
        } else if constexpr (std::is_same_v<V, float>) {
            if (value == 0.0f) return 0;
            uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            return static_cast<int32_t>(bits);
        } else if constexpr (std::is_same_v<V, double>) {
            if (value == 0.0) return 0;
            uint64_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
        } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            return static_cast<int32_t>(engine::StableHash32(std::string_view(value)));
        } else if constexpr (std::is_pointer_v<V>) {
            return HashOf(reinterpret_cast<uintptr_t>(value));
        } else {
            return static_cast<int32_t>(static_cast<uint32_t>(std::hash<V>{}(value)));
        }
    }

    // Combines already computed hashes.
    static constexpr int32_t CombineHashes(std::initializer_list<int32_t> hashes) {
        uint32_t h = 17u;
        for (int32_t e : hashes) h = h * 31u + static_cast<uint32_t>(e);
        return static_cast<int32_t>(h);
    }

    template <typename Range>
    static int32_t Combine(const Range& args) {
        uint32_t h = 17u;
        for (const auto& e : args) h = h * 31u + static_cast<uint32_t>(HashOf(e));
        return static_cast<int32_t>(h);
    }

    template <typename T>
    static int32_t Combine(std::initializer_list<T> args) {
        return Combine<std::initializer_list<T>>(args);
    }
    // The elements given one by one (two or more, of any types), in order.
    template <typename A, typename B, typename... Rest>
    static int32_t Combine(const A& first, const B& second, const Rest&... rest) {
        uint32_t h = 17u;
        h = h * 31u + static_cast<uint32_t>(HashOf(first));
        h = h * 31u + static_cast<uint32_t>(HashOf(second));
        ((h = h * 31u + static_cast<uint32_t>(HashOf(rest))), ...);
        return static_cast<int32_t>(h);
    }
};

}  // namespace brenmoor

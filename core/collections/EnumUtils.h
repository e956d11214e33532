#pragma once
// Stored names and integers back to enumeration values, with fallbacks; all values of an
// enumeration. Works on every enumeration that has a table (BRENMOOR_ENUM of
// engine/reflection/EnumInfo.h).
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

struct EnumUtils {
    // The member of exactly this name (case-sensitive; digits are no member name); none otherwise.
    template <typename E>
    static std::optional<E> Parse(std::string_view name) {
        return engine::EnumFromName<E>(name);
    }
    // An absent name (nullptr) gives none.
    template <typename E>
    static std::optional<E> Parse(const char* name) {
        if (!name) return std::nullopt;
        return Parse<E>(std::string_view(name));
    }

    template <typename E>
    static E Parse(std::string_view name, E defaultValue) {
        return Parse<E>(name).value_or(defaultValue);
    }
    template <typename E>
    static E Parse(const char* name, E defaultValue) {
        return Parse<E>(name).value_or(defaultValue);
    }

    // The member with this numeric value, or `defaultValue`.
    template <typename E, std::integral I>
    static E Parse(I value, E defaultValue) {
        if constexpr (std::is_unsigned_v<I>) {
            if (static_cast<uint64_t>(value) > static_cast<uint64_t>(INT64_MAX)) return defaultValue;
        }
        return engine::EnumFromValue<E>(static_cast<int64_t>(value)).value_or(defaultValue);
    }

    // The declared default member, or the zero value when none is declared.
    template <typename E>
    static E GetDefaultEnum() {
        static_assert(engine::HasEnumInfo<E>, "declare the enumeration with BRENMOOR_ENUM");
        auto d = engine::EnumOf<E>()->DefaultValue();
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(d.value_or(0)));
    }
    template <typename E>
    static int32_t GetDefaultEnumValue() {
        return static_cast<int32_t>(static_cast<std::underlying_type_t<E>>(GetDefaultEnum<E>()));
    }

    // Every declared value, one per member (shared values appear once per member), in ascending
    // order of the values read as unsigned numbers of the enumeration's width (a negative member
    // comes last). The table is read afresh on every call.
    template <typename E>
    static std::vector<E> Values() {
        static_assert(engine::HasEnumInfo<E>, "declare the enumeration with BRENMOOR_ENUM");
        using U = std::underlying_type_t<E>;
        using Unsigned = std::make_unsigned_t<U>;
        std::vector<E> values;
        for (const auto& m : engine::EnumOf<E>()->Members()) values.push_back(static_cast<E>(static_cast<U>(m.value)));
        std::stable_sort(values.begin(), values.end(), [](E a, E b) {
            return static_cast<Unsigned>(static_cast<U>(a)) < static_cast<Unsigned>(static_cast<U>(b));
        });
        return values;
    }
};

}  // namespace brenmoor

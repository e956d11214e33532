#pragma once
// Name/value tables of enumerations, declared once next to the enumeration:
//
//     enum class GameQuality : int { Low = 0, Medium = 1, High = 2 };
//     BRENMOOR_ENUM(GameQuality, Low, Medium, High)
//     BRENMOOR_ENUM_DEFAULT(ControlType, Arrow3D, Arrow, Joystick, Touch, Arrow3D)  // with a default member
//
// The macro must sit in the enumeration's own namespace (the table is found by argument-dependent
// lookup). Values are kept as 64-bit integers whatever the underlying type.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflection/Macros.h"

namespace brenmoor::engine {

struct EnumMember {
    std::string_view name;
    int64_t value = 0;
};

class EnumInfo {
public:
    EnumInfo(std::string_view typeName, std::initializer_list<EnumMember> members,
             std::optional<int64_t> defaultValue = std::nullopt)
        : typeName_(typeName), members_(members), defaultValue_(defaultValue) {}

    std::string_view TypeName() const { return typeName_; }
    // In declaration order.
    const std::vector<EnumMember>& Members() const { return members_; }
    // Exact, case-sensitive name; nullptr when no member has it.
    const EnumMember* FindByName(std::string_view name) const {
        for (const auto& m : members_)
            if (m.name == name) return &m;
        return nullptr;
    }
    // The first member with the value; nullptr when none.
    const EnumMember* FindByValue(int64_t value) const {
        for (const auto& m : members_)
            if (m.value == value) return &m;
        return nullptr;
    }
    // The declared default member's value, if one was declared.
    std::optional<int64_t> DefaultValue() const { return defaultValue_; }

private:
    std::string_view typeName_;
    std::vector<EnumMember> members_;
    std::optional<int64_t> defaultValue_;
};

// The table of E, or nullptr when E has none.
template <class E>
const EnumInfo* EnumOf() {
    if constexpr (requires { BrenmoorEnumInfo(static_cast<E*>(nullptr)); }) {
        return &BrenmoorEnumInfo(static_cast<E*>(nullptr));
    } else {
        return nullptr;
    }
}

template <class E>
constexpr bool HasEnumInfo = requires {
    BrenmoorEnumInfo(static_cast<E*>(nullptr));
};

// The member's name, or empty text when the value is no declared member.
template <class E>
std::string_view EnumName(E value) {
    static_assert(HasEnumInfo<E>, "declare the enumeration with BRENMOOR_ENUM");
    const EnumMember* m = EnumOf<E>()->FindByValue(static_cast<int64_t>(value));
    return m ? m->name : std::string_view{};
}

// The member of that exact name, or nothing.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    static_assert(HasEnumInfo<E>, "declare the enumeration with BRENMOOR_ENUM");
    const EnumMember* m = EnumOf<E>()->FindByName(name);
    if (!m) return std::nullopt;
    return static_cast<E>(m->value);
}

// The member with that value, or nothing.
template <class E>
std::optional<E> EnumFromValue(int64_t value) {
    static_assert(HasEnumInfo<E>, "declare the enumeration with BRENMOOR_ENUM");
    if (!EnumOf<E>()->FindByValue(value)) return std::nullopt;
    return static_cast<E>(value);
}

}  // namespace brenmoor::engine

#define BRENMOOR_ENUM_MEMBER_(E, m) ::brenmoor::engine::EnumMember{#m, static_cast<int64_t>(E::m)},

#define BRENMOOR_ENUM_INFO_(E, defaultValue, ...)                                             \
    inline const ::brenmoor::engine::EnumInfo& BrenmoorEnumInfo(E*) {                         \
        static const ::brenmoor::engine::EnumInfo info(                                       \
            #E, {BRENMOOR_PP_FOR_EACH(BRENMOOR_ENUM_MEMBER_, E, __VA_ARGS__)}, defaultValue); \
        return info;                                                                          \
    }

#define BRENMOOR_ENUM(E, ...) BRENMOOR_ENUM_INFO_(E, ::std::nullopt, __VA_ARGS__)

#define BRENMOOR_ENUM_DEFAULT(E, Default, ...) BRENMOOR_ENUM_INFO_(E, static_cast<int64_t>(E::Default), __VA_ARGS__)

#pragma once
// An optional value whose flag is a plain byte, so records holding it can be copied into
// and out of worker jobs and native buffers as raw data.
#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace brenmoor {

template <typename T>
struct Opt {
    T value{};
    uint8_t hasValue = 0;  // present only when exactly 1

    constexpr Opt() = default;
    constexpr Opt(T v) : value(v), hasValue(1) {}  // NOLINT: conversion from T is the point

    constexpr bool HasValue() const { return hasValue == 1; }
    constexpr T Value() const {
        if (!HasValue()) throw std::logic_error("!HasValue");
        return value;
    }
    constexpr T GetValueOrDefault() const { return HasValue() ? value : T{}; }
    constexpr explicit operator bool() const { return HasValue(); }
};

}  // namespace brenmoor

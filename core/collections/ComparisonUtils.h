#pragma once
// Applies a comparison chosen in configuration to two ordered values.
#include <compare>
#include <cstdint>
#include <type_traits>

#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class ComparisonType : int32_t {
    EqualTo = 0,
    NotEqualTo = 1,
    GreaterThan = 2,
    GreaterThanOrEqualTo = 3,
    LessThan = 4,
    LessThanOrEqualTo = 5,
};
BRENMOOR_ENUM(ComparisonType, EqualTo, NotEqualTo, GreaterThan, GreaterThanOrEqualTo, LessThan, LessThanOrEqualTo)

struct ComparisonUtils {
    // The natural ordering as a number: negative, 0 or positive. Floats order NaN below every
    // number and equal to itself, so that the ordering stays total.
    template <typename T, typename U>
    static constexpr int CompareValues(const T& a, const U& b) {
        if constexpr (std::is_floating_point_v<T> || std::is_floating_point_v<U>) {
            const bool nanA = a != a, nanB = b != b;
            if (nanA || nanB) return nanA == nanB ? 0 : (nanA ? -1 : 1);
        }
        if (a < b) return -1;
        if (b < a) return 1;
        return 0;
    }

    // Reads the comparison of a with b (negative, 0, positive) through the table of the type;
    // an undefined type gives false.
    static constexpr bool FromComparison(int c, ComparisonType type) {
        switch (type) {
            case ComparisonType::EqualTo: return c == 0;
            case ComparisonType::NotEqualTo: return c != 0;
            case ComparisonType::GreaterThan: return c > 0;
            case ComparisonType::GreaterThanOrEqualTo: return c >= 0;
            case ComparisonType::LessThan: return c < 0;
            case ComparisonType::LessThanOrEqualTo: return c <= 0;
        }
        return false;
    }

    template <typename T, typename U>
    static constexpr bool Compare(const T& first, const U& second, ComparisonType comparisonType) {
        return FromComparison(CompareValues(first, second), comparisonType);
    }
};

}  // namespace brenmoor

#pragma once
// Comparers for the native searches and sorts. A comparer is any value with
// Compare(a, b) returning a negative number, 0 or a positive number when `a`
// orders before, with or after `b`. Searches take the comparer's type as a
// template parameter, so each search is compiled for its comparer and makes no
// indirect call (mark comparers that implement IRefComparer `final`).

#include <compare>
#include <concepts>

namespace brenmoor {

template <typename C, typename T>
concept NativeComparer = requires(const C& comparer, const T& a, const T& b) {
    { comparer.Compare(a, b) } -> std::convertible_to<int>;
};

// Compares two elements in place, by reference (snake-position and keyframe comparers).
template <typename T>
class IRefComparer {
public:
    virtual ~IRefComparer() = default;
    virtual int Compare(const T& a, const T& b) const = 0;
};

// A type's own ordering as a value comparer: CompareTo when the type has one,
// otherwise its operators.
template <typename T>
struct ValueTypeComparer {
    int Compare(const T& x, const T& y) const {
        if constexpr (requires {
                          { x.CompareTo(y) } -> std::convertible_to<int>;
                      }) {
            return x.CompareTo(y);
        } else if constexpr (std::three_way_comparable<T>) {
            auto order = x <=> y;
            return order < 0 ? -1 : (order > 0 ? 1 : 0);
        } else {
            return x < y ? -1 : (y < x ? 1 : 0);
        }
    }
};

}  // namespace brenmoor

#pragma once
// Small one-pass searches over any sequence that can be enumerated from the start.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

#include "core/collections/ComparisonUtils.h"

namespace brenmoor {

// The natural ordering as a comparer returning negative, 0 or positive.
struct NaturalComparer {
    template <typename A, typename B>
    constexpr int operator()(const A& a, const B& b) const {
        return ComparisonUtils::CompareValues(a, b);
    }
};

// Applies a comparer as negative, 0 or positive: one that answers a number or an ordering
// (a <=> b) is read as such; one that answers a truth value is a less-than test (std::less).
template <typename Compare, typename A, typename B>
constexpr int CompareWith(Compare& comparer, const A& a, const B& b) {
    using R = std::remove_cvref_t<decltype(comparer(a, b))>;
    if constexpr (std::is_same_v<R, bool>) {
        if (comparer(a, b)) return -1;
        return comparer(b, a) ? 1 : 0;
    } else if constexpr (std::is_arithmetic_v<R>) {
        const R r = comparer(a, b);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    } else {
        const auto r = comparer(a, b);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
}

struct EnumerableExtensions {
    template <typename T>
    class Single {
    public:
        explicit Single(T value) : value_(std::move(value)) {}
        const T* begin() const { return &value_; }
        const T* end() const { return &value_ + 1; }
        size_t size() const { return 1; }

    private:
        T value_;
    };
    // A sequence that yields `self` once per enumeration, any number of times.
    template <typename T>
    static Single<T> AsEnumerable(T self) {
        return Single<T>(std::move(self));
    }

    // Position of the first element the predicate holds for; -1 when none.
    template <typename Seq, typename Pred>
    static int32_t IndexOf(const Seq& source, Pred matchItem) {
        int32_t i = 0;
        for (const auto& e : source) {
            if (matchItem(e)) return i;
            ++i;
        }
        return -1;
    }

    // Position of the first smallest element under the comparer; -1 when empty.
    template <typename Seq, typename Compare = NaturalComparer>
    static int32_t MinIndex(const Seq& source, Compare comparer = {}) {
        return BestIndex(source, comparer, true);
    }
    // Position of the first largest element; -1 when empty.
    template <typename Seq, typename Compare = NaturalComparer>
    static int32_t MaxIndex(const Seq& source, Compare comparer = {}) {
        return BestIndex(source, comparer, false);
    }

private:
    template <typename Seq, typename Compare>
    static int32_t BestIndex(const Seq& source, Compare& comparer, bool smallest) {
        if constexpr (std::is_null_pointer_v<Compare>) {
            NaturalComparer natural;  // an absent comparer means the natural ordering
            return BestIndex(source, natural, smallest);
        } else {
            return BestIndexWith(source, comparer, smallest);
        }
    }
    template <typename Seq, typename Compare>
    static int32_t BestIndexWith(const Seq& source, Compare& compare, bool smallest) {
        auto it = std::begin(source);
        const auto end = std::end(source);
        if (it == end) return -1;
        auto best = it;
        int32_t bestIndex = 0;
        int32_t i = 1;
        for (++it; it != end; ++it, ++i) {
            const int c = CompareWith(compare, *it, *best);
            if (smallest ? c < 0 : c > 0) {
                best = it;
                bestIndex = i;
            }
        }
        return bestIndex;
    }
};

}  // namespace brenmoor

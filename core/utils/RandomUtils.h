#pragma once
// The gateway to the shared random source (engine::Random). Every operation here is built on
// its three draws (value, integer range, float range), so a test that scripts the draws gets
// exact results. Reproducible draws use a SeededRandom passed in by the caller instead.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/collections/EnumUtils.h"
#include "core/time/DateTime.h"
#include "core/utils/IWeightable.h"
#include "engine/Random.h"

namespace brenmoor {

namespace random_detail {
template <typename C>
concept MapLike = requires {
    typename C::mapped_type;
    typename C::key_type;
};
template <typename C>
concept Indexable = requires(const C& c, size_t i) {
    { c.size() } -> std::convertible_to<size_t>;
    c[i];
}
&&!MapLike<C>;

template <typename E>
auto WeightOf(const E& entry) {
    if constexpr (requires { entry->weight(); })
        return entry->weight();
    else
        return entry.weight();
}
}  // namespace random_detail

struct RandomUtils {
    static constexpr const char* RandomCodeAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    static int32_t RangeInt(int32_t minInclusive, int32_t maxExclusive) {
        return engine::Random::Range(minInclusive, maxExclusive);
    }
    static float RangeFloat(float minInclusive, float maxInclusive) {
        return engine::Random::Range(minInclusive, maxInclusive);
    }
    // True when the value draw is at most 0.5.
    static bool RandomBool() { return engine::Random::Value() <= 0.5f; }
    // True when `chance` is at least the value draw (so a chance of 0 holds for a draw of 0).
    static bool RandomBool(float chance) { return chance >= engine::Random::Value(); }
    // As RandomBool(chance), but never for a chance of 0 or less.
    static bool RandomChance(float chance);

    // Three float-range draws, x then y then z, each over centre -/+ half-extent. Works with
    // any box of `center` and `extents` (the Bounds of core/utils/Shapes.h); the point has the
    // type of `center`.
    template <typename B>
    static auto RandomPositionInsideBounds(const B& bounds) {
        const auto c = bounds.center;
        const auto e = bounds.extents;
        const float x = RangeFloat(c.x - e.x, c.x + e.x);
        const float y = RangeFloat(c.y - e.y, c.y + e.y);
        const float z = RangeFloat(c.z - e.z, c.z + e.z);
        return decltype(c)(x, y, z);
    }

    // RangeInt(0, number of elements), with no emptiness test (an empty sequence gives 0).
    template <typename Seq>
    static int32_t PickRandomIndex(const Seq& enumerable) {
        return RangeInt(0, static_cast<int32_t>(std::distance(std::begin(enumerable), std::end(enumerable))));
    }

    // A uniformly chosen element; the default value for an empty sequence, without drawing.
    // On a map: a uniformly chosen value, the map must not be empty (std::out_of_range).
    template <typename C>
    static auto PickRandom(const C& container) {
        using std::begin;
        using std::end;
        if constexpr (random_detail::MapLike<C>) {
            std::vector<typename C::mapped_type> values;
            values.reserve(container.size());
            for (const auto& kv : container) values.push_back(kv.second);
            const int32_t i = RangeInt(0, static_cast<int32_t>(values.size()));
            return values.at(static_cast<size_t>(i));
        } else if constexpr (random_detail::Indexable<C>) {
            using T = std::remove_cvref_t<decltype(container[0])>;
            const auto n = static_cast<int32_t>(container.size());
            if (n < 1) return T{};
            return T(container[static_cast<size_t>(RangeInt(0, n))]);
        } else {
            using T = std::remove_cvref_t<decltype(*begin(container))>;
            const auto n = static_cast<int32_t>(std::distance(begin(container), end(container)));
            if (n < 1) return T{};
            auto it = begin(container);
            std::advance(it, RangeInt(0, n));
            return T(*it);
        }
    }

    template <typename T>
    static T PickRandom(std::initializer_list<T> elements) {
        return PickRandom(std::vector<T>(elements));
    }

    // A uniformly chosen declared value of the enumeration.
    template <typename E>
    requires std::is_enum_v<E>
    static E PickRandom() { return PickRandom(EnumUtils::Values<E>()); }

    // Index with probability weight / total; -1 when nothing can be chosen.
    static int32_t PickRandomWeightEntry(const std::vector<int32_t>& weights);
    // Favoured indices (weight approximately maxWeight; 0 stands for the largest float) are
    // picked uniformly; otherwise by weight. The caller's array is left scaled by 1 / n.
    // 0 when nothing can be chosen.
    static int32_t PickRandomWeightEntry(std::vector<float>& weights, float maxWeight);
    // The same over a temporary array (nobody sees the scaled weights).
    static int32_t PickRandomWeightEntry(std::vector<float>&& weights, float maxWeight) {
        return PickRandomWeightEntry(weights, maxWeight);
    }
    // Index with probability weight / total; -1 when the total is 0.
    static int32_t PickRandomWeightedFloats(const std::vector<float>& entries);

    // An entry with probability weight / total (each weight read once, in order); default
    // when nothing can be chosen. Entries are IWeightable pointers (raw or smart) or values
    // with a weight() member.
    template <typename T>
    static T PickRandomWeightable(const std::vector<T>& entries) {
        if (entries.empty()) return T{};
        std::vector<int64_t> w;
        w.reserve(entries.size());
        int64_t total = 0;
        for (const T& e : entries) {
            w.push_back(static_cast<int64_t>(random_detail::WeightOf(e)));
            total += w.back();
        }
        const int32_t i = PickByIntegerWeights(w, total);
        return i < 0 ? T{} : entries[static_cast<size_t>(i)];
    }

    template <typename T>
    static int32_t PickRandomWeightableFloatIndex(const std::vector<T>& entries) {
        std::vector<float> w;
        w.reserve(entries.size());
        for (const T& e : entries) w.push_back(static_cast<float>(random_detail::WeightOf(e)));
        return PickRandomWeightedFloats(w);
    }
    template <typename T>
    static T PickRandomWeightableFloat(const std::vector<T>& entries) {
        const int32_t i = PickRandomWeightableFloatIndex(entries);
        return i < 0 ? T{} : entries[static_cast<size_t>(i)];
    }

    // In place: while n > 1, k = RangeInt(0, n), n = n - 1, swap elements k and n.
    template <typename T>
    static void ShuffleList(std::vector<T>& list) {
        auto n = static_cast<int32_t>(list.size());
        while (n > 1) {
            const int32_t k = RangeInt(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    // `length` characters of RandomCodeAlphabet; std::out_of_range for a negative length.
    static std::string RandomCode(int32_t length);

    // `to` minus (to - from) x a value draw, truncated to whole ticks: between the two.
    static DateTime RandomDateTime(DateTime from, DateTime to);

    // Shared by the integer pickers: weights read once, total their sum (64-bit, no overflow).
    static int32_t PickByIntegerWeights(const std::vector<int64_t>& weights, int64_t total);
};

}  // namespace brenmoor

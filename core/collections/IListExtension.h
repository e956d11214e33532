#pragma once
// Searches and edits of indexable lists (std::vector and the like).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/collections/EnumerableExtensions.h"
#include "core/utils/RandomUtils.h"
#include "engine/Random.h"

namespace brenmoor {

struct IListExtension {
    // Index of an element equal to `item` in a list sorted ascending, else the bitwise
    // complement of the insertion point (a negative number).
    template <typename List, typename T, typename Compare = NaturalComparer>
    static int32_t BinarySearch(const List& list, const T& item, Compare comparer = {}) {
        if constexpr (std::is_null_pointer_v<Compare>)
            return BinarySearch(list, item, NaturalComparer{});
        else
            return BinarySearchWith(list, item, comparer);
    }

    // Where `item` goes to keep the list sorted (in front of an equal element found).
    template <typename List, typename T, typename Compare = NaturalComparer>
    static int32_t GetInsertionIndexForSortedList(const List& list, const T& item, Compare comparer = {}) {
        const int32_t r = BinarySearch(list, item, comparer);
        return r >= 0 ? r : ~r;
    }

    // Index of the first element equal to `item`; -1 when none.
    template <typename List, typename T>
    static int32_t FindIndex(const List& self, const T& item) {
        for (size_t i = 0; i < self.size(); ++i)
            if (self[i] == item) return static_cast<int32_t>(i);
        return -1;
    }
    // With an equality test; an absent one (nullptr) is the elements' own equality.
    template <typename List, typename T, typename Equal>
    static int32_t FindIndex(const List& self, const T& item, Equal comparer) {
        if constexpr (std::is_null_pointer_v<Equal>) {
            return FindIndex(self, item);
        } else {
            for (size_t i = 0; i < self.size(); ++i)
                if (comparer(self[i], item)) return static_cast<int32_t>(i);
            return -1;
        }
    }

private:
    template <typename List, typename T, typename Compare>
    static int32_t BinarySearchWith(const List& list, const T& item, Compare& comparer) {
        int32_t low = 0;
        int32_t high = static_cast<int32_t>(list.size()) - 1;
        while (low <= high) {
            const int32_t mid = low + (high - low) / 2;
            const int c = CompareWith(comparer, list[static_cast<size_t>(mid)], item);
            if (c == 0) return mid;
            if (c > 0)
                high = mid - 1;
            else
                low = mid + 1;
        }
        return ~low;
    }

public:
    // The element with the largest key (the first of equal ones); default when empty.
    template <typename T, typename Selector>
    static T FindMax(const std::vector<T>& self, Selector selector) {
        return ElementOrDefault(self, FindBestIndex(self, selector, false));
    }
    template <typename T, typename Selector>
    static T FindMin(const std::vector<T>& self, Selector selector) {
        return ElementOrDefault(self, FindBestIndex(self, selector, true));
    }

    template <typename T, typename Selector>
    static int32_t FindMinIndex(const std::vector<T>& self, Selector selector) {
        return FindBestIndex(self, selector, true);
    }

    // Every element with the smallest key, in list order; no list at all for an empty list.
    template <typename T, typename Selector>
    static std::optional<std::vector<T>> FindMins(const std::vector<T>& self, Selector selector) {
        if (self.empty()) return std::nullopt;
        std::vector<T> result;
        auto bestKey = selector(self[0]);
        for (const T& e : self) {
            auto key = selector(e);
            const int c = ComparisonUtils::CompareValues(key, bestKey);
            if (c > 0) continue;
            if (c < 0) {
                result.clear();
                bestKey = std::move(key);
            }
            result.push_back(e);
        }
        return result;
    }

    // O(1) removal that does not keep order: the last element takes the slot of `index`.
    // std::out_of_range (list unchanged) for an invalid index.
    template <typename T>
    static void RemoveAtSwapBack(std::vector<T>& list, int32_t index) {
        if (index < 0 || static_cast<size_t>(index) >= list.size())
            throw std::out_of_range("RemoveAtSwapBack: index is outside the list");
        const size_t last = list.size() - 1;
        if (static_cast<size_t>(index) != last) list[static_cast<size_t>(index)] = std::move(list[last]);
        list.pop_back();
    }

    template <typename T, typename Pred>
    static void RemoveFirst(std::vector<T>& self, Pred matchObjectToRemove) {
        const size_t count = self.size();
        for (size_t i = 0; i < count; ++i) {
            if (matchObjectToRemove(self[i])) {
                self.erase(self.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    // A uniformly chosen element from the shared source; default for an empty list (no draw).
    template <typename T>
    static T SelectRandomElement(const std::vector<T>& self) {
        return RandomUtils::PickRandom(self);
    }
    // The same from `random`, consuming exactly one of its integer draws.
    template <typename T>
    static T SelectRandomElement(const std::vector<T>& self, engine::SeededRandom& random) {
        if (self.empty()) return T{};
        return self[static_cast<size_t>(random.Next(0, static_cast<int32_t>(self.size())))];
    }

    // Fisher-Yates with a fresh generator seeded by one draw of the shared source over the
    // whole signed 32-bit range. Returns the list itself.
    template <typename T>
    static std::vector<T>& Shuffle(std::vector<T>& self) {
        engine::SeededRandom random(RandomUtils::RangeInt(INT32_MIN, INT32_MAX));
        for (int64_t i = static_cast<int64_t>(self.size()) - 1; i >= 0; --i) {
            const int32_t j = random.Next(0, static_cast<int32_t>(i + 1));
            using std::swap;
            if (j != i) swap(self[static_cast<size_t>(i)], self[static_cast<size_t>(j)]);
        }
        return self;
    }

private:
    // Index of the first element with the smallest (or largest) key; -1 when empty.
    template <typename T, typename Selector>
    static int32_t FindBestIndex(const std::vector<T>& self, Selector& selector, bool smallest) {
        if (self.empty()) return -1;
        auto bestKey = selector(self[0]);
        int32_t best = 0;
        for (size_t i = 1; i < self.size(); ++i) {
            auto key = selector(self[i]);
            const int c = ComparisonUtils::CompareValues(key, bestKey);
            if (smallest ? c < 0 : c > 0) {
                bestKey = std::move(key);
                best = static_cast<int32_t>(i);
            }
        }
        return best;
    }
    template <typename T>
    static T ElementOrDefault(const std::vector<T>& self, int32_t index) {
        return index < 0 ? T{} : self[static_cast<size_t>(index)];
    }
};

}  // namespace brenmoor

#pragma once
// Edits of plain id arrays (friends lists of save nodes and items). Each edit hands the
// caller a new array: the caller's variable is replaced, the old contents are not shared.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace brenmoor {

struct ArrayUtils {
    // The element's type follows the array's, so Add(names, "x") works on an array of texts.
    template <typename T>
    static void Add(std::vector<T>& array, std::type_identity_t<T> element) {
        std::vector<T> grown;
        grown.reserve(array.size() + 1);
        grown.insert(grown.end(), array.begin(), array.end());
        grown.push_back(std::move(element));
        array = std::move(grown);
    }

    // Removes the first element equal to `element`; false (array untouched) when none is.
    template <typename T, typename U>
    static bool Remove(std::vector<T>& array, const U& element) {
        for (size_t i = 0; i < array.size(); ++i) {
            if (array[i] == element) {
                std::vector<T> shrunk;
                shrunk.reserve(array.size() - 1);
                for (size_t j = 0; j < array.size(); ++j)
                    if (j != i) shrunk.push_back(std::move(array[j]));
                array = std::move(shrunk);
                return true;
            }
        }
        return false;
    }

    // Removes every element the predicate matches (called once per element, in order);
    // returns how many were removed.
    template <typename T, typename Pred>
    static int32_t RemoveAll(std::vector<T>& array, Pred matchElement) {
        std::vector<T> kept;
        kept.reserve(array.size());
        for (auto& e : array)
            if (!matchElement(static_cast<const T&>(e))) kept.push_back(std::move(e));
        const auto removed = static_cast<int32_t>(array.size() - kept.size());
        array = std::move(kept);
        return removed;
    }

    // `count` elements from `index`; throws std::invalid_argument (nothing returned) when the
    // count is negative or the range reaches outside the array.
    template <typename T>
    static std::vector<T> GetRange(const std::vector<T>& array, int32_t index, int32_t count) {
        if (count < 0) throw std::invalid_argument("ArrayUtils.GetRange: count is negative");
        if (index < 0 || static_cast<int64_t>(index) + count > static_cast<int64_t>(array.size()))
            throw std::invalid_argument("ArrayUtils.GetRange: index and count reach outside the array");
        return std::vector<T>(array.begin() + index, array.begin() + index + count);
    }
};

}  // namespace brenmoor

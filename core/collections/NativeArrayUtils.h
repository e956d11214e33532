#pragma once
// Searches over sorted native data. BinarySearch returns the index of an equal
// element, or else the bitwise complement of the insertion point (negative);
// the insertion-index forms return the index itself, never negative. Nothing
// here allocates or checks its range arguments: callers keep them in the data.

#include "core/collections/NativeComparers.h"
#include "engine/native/NativeArray.h"

namespace brenmoor {

class NativeArrayUtils {
public:
    // Over elements `lower` … `upper` (inclusive) of a raw buffer; the element is
    // the comparer's first argument. The data must be sorted ascending by it.
    template <typename T, typename C>
    requires NativeComparer<C, T>
    static int BinarySearch(const T* data, const T& item, int lower, int upper, const C& comparer) {
        return BinarySearchAt([data](int i) -> const T& { return data[i]; }, item, lower, upper, comparer);
    }

    // The search itself over any element access `at(index)`, so that raw buffers and
    // strided slices share one loop.
    template <typename At, typename T, typename C>
    requires NativeComparer<C, T>
    static int BinarySearchAt(const At& at, const T& item, int lower, int upper, const C& comparer) {
        while (lower <= upper) {
            int mid = lower + (upper - lower) / 2;
            int c = comparer.Compare(at(mid), item);
            if (c == 0) return mid;
            if (c > 0) {
                upper = mid - 1;
            } else {
                lower = mid + 1;
            }
        }
        return ~lower;
    }

    template <typename T, typename C>
    requires NativeComparer<C, T>
    static int BinarySearch(const engine::NativeArray<T>& array, const T& item, const C& comparer) {
        return BinarySearch(array, item, 0, array.Length() - 1, comparer);
    }
    template <typename T, typename C>
    requires NativeComparer<C, T>
    static int BinarySearch(const engine::NativeArray<T>& array, const T& item, int lower, int upper,
                            const C& comparer) {
        return BinarySearch(Data(array), item, lower, upper, comparer);
    }

    template <typename T, typename C>
    requires NativeComparer<C, T>
    static int GetInsertionIndexForSortedArray(const engine::NativeArray<T>& array, const T& item, const C& comparer) {
        return ToIndex(BinarySearch(array, item, comparer));
    }
    template <typename T, typename C>
    requires NativeComparer<C, T>
    static int GetInsertionIndexForSortedArray(const engine::NativeArray<T>& array, const T& item, int lower, int upper,
                                               const C& comparer) {
        return ToIndex(BinarySearch(array, item, lower, upper, comparer));
    }

    // First position, counted from the start of `buffer`, of an element equal to
    // `value` among the `count` elements from `index`; -1 when none or count <= 0.
    template <typename T>
    static int IndexOf(const T* buffer, int index, int count, const T& value) {
        for (int i = index, end = index + count; i < end; ++i) {
            if (buffer[i] == value) return i;
        }
        return -1;
    }
    template <typename T>
    static int IndexOf(const engine::NativeArray<T>& array, const T& value, int index, int count) {
        return IndexOf(Data(array), index, count, value);
    }

    static int ToIndex(int searchResult) { return searchResult >= 0 ? searchResult : ~searchResult; }

private:
    template <typename T>
    static const T* Data(const engine::NativeArray<T>& array) {
        return array.Length() == 0 ? nullptr : array.GetUnsafePtr();
    }
};

}  // namespace brenmoor

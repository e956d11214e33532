#pragma once
// Insertion, removal, search and sort in the middle of a native list. Moves are
// single memory block operations; nothing allocates except growth of the list.
// Unlike NativeArrayUtils::BinarySearch, BinarySearch of a list returns the
// index of an equal element or else the insertion point, never negative:
// callers read the element at the returned index directly.

#include <cstring>
#include <functional>
#include <stdexcept>

#include "core/collections/NativeArrayUtils.h"
#include "core/collections/NativeComparers.h"
#include "engine/native/NativeList.h"
#include "engine/native/NativeSlice.h"
#include "engine/native/NativeSort.h"

namespace brenmoor {

class NativeListExtensions {
public:
    // Appends the slice's elements in order (one block copy when the slice is contiguous).
    template <typename T>
    static void AddRange(engine::NativeList<T>& list, const engine::NativeSlice<T>& slice) {
        int count = slice.Length();
        if (count <= 0) return;
        if (slice.IsContiguous()) {
            list.AddRange(static_cast<const T*>(slice.GetUnsafePtr()), count);
            return;
        }
        int start = list.Length();
        list.ResizeUninitialized(start + count);
        for (int i = 0; i < count; ++i) list[start + i] = slice.Get(i);
    }

    template <typename T, typename C>
    requires NativeComparer<C, T>
    static int BinarySearch(const engine::NativeList<T>& list, const T& item, const C& comparer) {
        return GetInsertionIndexForSortedList(list, item, comparer);
    }
    template <typename T, typename C>
    requires NativeComparer<C, T>
    static int GetInsertionIndexForSortedList(const engine::NativeList<T>& list, const T& item, const C& comparer) {
        return NativeArrayUtils::ToIndex(
            NativeArrayUtils::BinarySearch(list.GetUnsafePtr(), item, 0, list.Length() - 1, comparer));
    }

    // 0 <= index <= length, else std::out_of_range("index").
    template <typename T>
    static void Insert(engine::NativeList<T>& list, int index, const T& item) {
        int length = list.Length();
        if (index < 0 || index > length) throw std::out_of_range("index");
        T copy = item;  // `item` may live in the list's own buffer
        list.ResizeUninitialized(length + 1);
        T* data = list.GetUnsafePtr();
        std::memmove(static_cast<void*>(data + index + 1), data + index,
                     sizeof(T) * static_cast<std::size_t>(length - index));
        data[index] = copy;
    }

    // Index of the first element for which `matchItem` is true; -1 when none.
    template <typename T>
    static int IndexOf(const engine::NativeList<T>& list, const std::function<bool(const T&)>& matchItem) {
        const T* data = list.GetUnsafePtr();
        for (int i = 0, n = list.Length(); i < n; ++i) {
            if (matchItem(data[i])) return i;
        }
        return -1;
    }

    // 0 <= index < length, else std::out_of_range("index").
    template <typename T>
    static void RemoveAt(engine::NativeList<T>& list, int index) {
        int length = list.Length();
        if (index < 0 || index > length - 1) throw std::out_of_range("index");
        T* data = list.GetUnsafePtr();
        std::memmove(static_cast<void*>(data + index), data + index + 1,
                     sizeof(T) * static_cast<std::size_t>(length - index - 1));
        list.ResizeUninitialized(length - 1);
    }

    // Removes `count` elements from `index`: std::out_of_range("index") when index
    // is outside the list (so always on an empty list), then "count" when count < 1
    // or the range passes the end.
    template <typename T>
    static void RemoveRangeCount(engine::NativeList<T>& list, int index, int count) {
        int length = list.Length();
        if (index < 0 || index > length - 1) throw std::out_of_range("index");
        if (count < 1 || count > length - index) throw std::out_of_range("count");
        if (index < length - count) {
            T* data = list.GetUnsafePtr();
            std::memmove(static_cast<void*>(data + index), data + index + count,
                         sizeof(T) * static_cast<std::size_t>(length - index - count));
        }
        list.ResizeUninitialized(length - count);
    }

    // In place, ascending; the order of equal elements is not kept.
    template <typename T>
    static void Sort(engine::NativeList<T>& list) {
        ValueTypeComparer<T> comparer;
        Sort(list, comparer);
    }
    template <typename T, typename TComparer>
    requires NativeComparer<TComparer, T>
    static void Sort(engine::NativeList<T>& list, const TComparer& comp) {
        // A comparer that knows a faster way to the very order its Compare gives sorts the range itself.
        if constexpr (requires(T* data, int length) { comp.SortRange(data, length); }) {
            comp.SortRange(list.GetUnsafePtr(), list.Length());
        } else {
            engine::NativeSortRange(list.GetUnsafePtr(), list.Length(),
                                    [&comp](const T& a, const T& b) { return comp.Compare(a, b); });
        }
    }
};

// Sorts a native list with a comparer; the camera query runs it on its own thread.
template <typename T, typename TComparer>
struct SimpleSortJob {
    engine::NativeList<T> list;
    TComparer comparer;

    void Execute() { NativeListExtensions::Sort(list, comparer); }
};

}  // namespace brenmoor

#pragma once
// The sort for native buffers. Comparers return a negative number, 0 or a
// positive number; equal elements may end in any order.

#include <algorithm>

#include "engine/native/NativeArray.h"

namespace brenmoor::engine {

template <typename T, typename Comparer>
void NativeSortRange(T* first, int length, Comparer comparer) {
    if (length <= 1) return;
    std::sort(first, first + length, [&comparer](const T& a, const T& b) { return comparer(a, b) < 0; });
}

template <typename T>
void NativeSortRange(T* first, int length) {
    if (length <= 1) return;
    std::sort(first, first + length);
}

template <typename T, typename Comparer>
void Sort(const NativeArray<T>& array, Comparer comparer) {
    NativeSortRange(array.GetUnsafePtr(), array.Length(), comparer);
}

template <typename T>
void Sort(const NativeArray<T>& array) {
    NativeSortRange(array.GetUnsafePtr(), array.Length());
}

}  // namespace brenmoor::engine

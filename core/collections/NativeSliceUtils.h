#pragma once
// Searches over (possibly strided) native slices, and copies of slices into
// ordinary arrays. Main-thread helpers.

#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "core/collections/NativeArrayUtils.h"
#include "core/collections/NativeComparers.h"
#include "engine/native/NativeSlice.h"

namespace brenmoor {

class NativeSliceUtils {
public:
    template <typename T, typename C = ValueTypeComparer<T>>
    requires NativeComparer<C, T>
    static int BinarySearch(const engine::NativeSlice<T>& slice, const T& item, const C& comparer = C{}) {
        return BinarySearch(slice, item, 0, slice.Length() - 1, comparer);
    }
    template <typename T, typename C = ValueTypeComparer<T>>
    requires NativeComparer<C, T>
    static int BinarySearch(const engine::NativeSlice<T>& slice, const T& item, int lower, int upper,
                            const C& comparer = C{}) {
        return NativeArrayUtils::BinarySearchAt([&slice](int i) { return slice.Get(i); }, item, lower, upper, comparer);
    }

    template <typename T, typename C = ValueTypeComparer<T>>
    requires NativeComparer<C, T>
    static int GetInsertionIndexForSortedSlice(const engine::NativeSlice<T>& slice, const T& item,
                                               const C& comparer = C{}) {
        return NativeArrayUtils::ToIndex(BinarySearch(slice, item, comparer));
    }
    template <typename T, typename C = ValueTypeComparer<T>>
    requires NativeComparer<C, T>
    static int GetInsertionIndexForSortedSlice(const engine::NativeSlice<T>& slice, const T& item, int lower, int upper,
                                               const C& comparer = C{}) {
        return NativeArrayUtils::ToIndex(BinarySearch(slice, item, lower, upper, comparer));
    }

    // Copies the slice into `array` from `index`: std::invalid_argument("array is
    // null") for no array, std::out_of_range("array is shorter than nativeSlice")
    // when it has fewer than index + slice length elements (or index is negative).
    template <typename T>
    static void CopyTo(const engine::NativeSlice<T>& nativeSlice, std::vector<T>* array, int index) {
        CopyToLayout<T, T>(nativeSlice, array, index);
    }

private:
    template <typename T, typename U>
    static void CopyToLayout(const engine::NativeSlice<T>& nativeSlice, std::vector<U>* array, int index) {
        static_assert(sizeof(T) == sizeof(U) && std::is_trivially_copyable_v<U>, "layouts must match");
        if (array == nullptr) throw std::invalid_argument("array is null");
        int length = nativeSlice.Length();
        if (index < 0 || static_cast<long long>(array->size()) < static_cast<long long>(index) + length)
            throw std::out_of_range("array is shorter than nativeSlice");
        if (length == 0) return;
        U* destination = array->data() + index;
        if (nativeSlice.IsContiguous()) {
            std::memcpy(static_cast<void*>(destination), nativeSlice.GetUnsafePtr(),
                        sizeof(T) * static_cast<std::size_t>(length));
            return;
        }
        for (int i = 0; i < length; ++i) {
            T value = nativeSlice.Get(i);
            std::memcpy(static_cast<void*>(destination + i), &value, sizeof(T));
        }
    }
};

}  // namespace brenmoor

#pragma once
// A view of evenly spaced elements of a native buffer (a stride in bytes), for
// example one field of every record of an array. Owns nothing.

#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>

#include "engine/native/NativeArray.h"

namespace brenmoor::engine {

template <typename T>
class NativeSlice {
    static_assert(std::is_trivially_copyable_v<T>, "native containers hold plain values");

public:
    using value_type = T;

    NativeSlice() = default;
    NativeSlice(const NativeArray<T>& array) : NativeSlice(array, 0, array.Length()) {}  // NOLINT: implicit like a view
    NativeSlice(const NativeArray<T>& array, int start) : NativeSlice(array, start, array.Length() - start) {}
    NativeSlice(const NativeArray<T>& array, int start, int length) {
        BRENMOOR_NATIVE_ASSERT(start >= 0 && length >= 0 && start <= array.Length() - length, "slice out of range");
        m_Buffer = reinterpret_cast<std::byte*>(array.Length() == 0 ? nullptr : array.GetUnsafePtr() + start);
        m_Stride = static_cast<int>(sizeof(T));
        m_Length = length;
        m_Safety = array.GetSafetyHandle();
    }

    static NativeSlice FromRaw(void* data, int stride, int length, SafetyHandle owner = {}) {
        NativeSlice slice;
        slice.m_Buffer = static_cast<std::byte*>(data);
        slice.m_Stride = stride;
        slice.m_Length = length;
        slice.m_Safety = owner;
        return slice;
    }

    int Length() const { return m_Length; }
    int Stride() const { return m_Stride; }
    bool IsContiguous() const { return m_Stride == static_cast<int>(sizeof(T)); }

    // Elements are read and written by copy, because a strided element may be unaligned.
    T Get(int index) const {
        CheckIndex(index);
        T value;
        std::memcpy(&value, m_Buffer + static_cast<std::ptrdiff_t>(index) * m_Stride, sizeof(T));
        return value;
    }
    void Set(int index, const T& value) const {
        CheckIndex(index);
        std::memcpy(m_Buffer + static_cast<std::ptrdiff_t>(index) * m_Stride, &value, sizeof(T));
    }
    T operator[](int index) const { return Get(index); }

    void* GetUnsafePtr() const {
        CheckAlive();
        return m_Buffer;
    }

    // A slice of one member of type U at `byteOffset` in every element.
    template <typename U>
    NativeSlice<U> SliceWithStride(int byteOffset) const {
        BRENMOOR_NATIVE_ASSERT(
            byteOffset >= 0 && byteOffset + static_cast<int>(sizeof(U)) <= static_cast<int>(sizeof(T)),
            "member outside the element");
        return NativeSlice<U>::FromRaw(m_Buffer + byteOffset, m_Stride, m_Length, m_Safety);
    }

    NativeSlice Slice(int start, int length) const {
        BRENMOOR_NATIVE_ASSERT(start >= 0 && length >= 0 && start <= m_Length - length, "slice out of range");
        return FromRaw(m_Buffer + static_cast<std::ptrdiff_t>(start) * m_Stride, m_Stride, length, m_Safety);
    }

    void CopyTo(std::span<T> destination) const {
        BRENMOOR_NATIVE_ASSERT(static_cast<int>(destination.size()) == m_Length, "length mismatch");
        for (int i = 0; i < m_Length; ++i) destination[static_cast<std::size_t>(i)] = Get(i);
    }
    void CopyFrom(std::span<const T> source) const {
        BRENMOOR_NATIVE_ASSERT(static_cast<int>(source.size()) == m_Length, "length mismatch");
        for (int i = 0; i < m_Length; ++i) Set(i, source[static_cast<std::size_t>(i)]);
    }

private:
    void CheckAlive() const {
        BRENMOOR_NATIVE_ASSERT(m_Safety.IsEmpty() || m_Safety.IsValid(), "native slice used after dispose");
    }
    void CheckIndex([[maybe_unused]] int index) const {
        CheckAlive();
        BRENMOOR_NATIVE_ASSERT(index >= 0 && index < m_Length, "index out of range");
    }

    std::byte* m_Buffer = nullptr;
    int m_Stride = static_cast<int>(sizeof(T));
    int m_Length = 0;
    SafetyHandle m_Safety;
};

}  // namespace brenmoor::engine

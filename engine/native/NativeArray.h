#pragma once
// A fixed-length buffer of plain values in native memory. Copies share the
// buffer; the owner disposes it once. Views (sub-arrays, arrays over another
// container's memory) own nothing and must not be disposed.

#include <cstring>
#include <span>
#include <type_traits>

#include "engine/native/NativeMemory.h"

namespace brenmoor::engine {

template <typename T>
class NativeArray {
    static_assert(std::is_trivially_copyable_v<T>, "native containers hold plain values");

public:
    using value_type = T;

    NativeArray() = default;

    NativeArray(int length, Allocator allocator, NativeArrayOptions options = NativeArrayOptions::ClearMemory)
        : m_Length(length), m_Allocator(allocator) {
        BRENMOOR_NATIVE_ASSERT(length >= 0, "negative length");
        const std::size_t bytes = sizeof(T) * static_cast<std::size_t>(length);
        m_Buffer = static_cast<T*>(options == NativeArrayOptions::ClearMemory
                                       ? NativeMemory::MallocZeroed(bytes, alignof(T), allocator)
                                       : NativeMemory::Malloc(bytes, alignof(T), allocator));
        m_Safety = SafetyHandle::Create();
    }

    NativeArray(std::span<const T> items, Allocator allocator)
        : NativeArray(static_cast<int>(items.size()), allocator, NativeArrayOptions::UninitializedMemory) {
        if (!items.empty()) std::memcpy(static_cast<void*>(m_Buffer), items.data(), sizeof(T) * items.size());
    }

    // A view over memory that another owner keeps alive; `owner` (may be empty)
    // lets debug checks notice when that owner has been disposed.
    static NativeArray ConvertExistingData(T* data, int length, SafetyHandle owner = {}) {
        NativeArray view;
        view.m_Buffer = data;
        view.m_Length = length;
        view.m_Allocator = Allocator::None;
        view.m_Safety = owner;
        return view;
    }

    bool IsCreated() const { return m_Buffer != nullptr; }
    int Length() const { return m_Length; }
    bool IsView() const { return m_Allocator == Allocator::None; }
    Allocator GetAllocator() const { return m_Allocator; }
    SafetyHandle GetSafetyHandle() const { return m_Safety; }

    T& operator[](int index) const {
        CheckAlive();
        BRENMOOR_NATIVE_ASSERT(index >= 0 && index < m_Length, "index out of range");
        return m_Buffer[index];
    }

    T* GetUnsafePtr() const {
        CheckAlive();
        return m_Buffer;
    }
    T* begin() const { return GetUnsafePtr(); }
    T* end() const { return GetUnsafePtr() + m_Length; }
    std::span<T> AsSpan() const { return std::span<T>(GetUnsafePtr(), static_cast<std::size_t>(m_Length)); }

    // A view of `length` elements from `start`.
    NativeArray GetSubArray(int start, int length) const {
        CheckAlive();
        BRENMOOR_NATIVE_ASSERT(start >= 0 && length >= 0 && start <= m_Length - length, "sub-array out of range");
        return ConvertExistingData(m_Buffer + start, length, m_Safety);
    }

    void CopyFrom(std::span<const T> source) const {
        BRENMOOR_NATIVE_ASSERT(static_cast<int>(source.size()) == m_Length, "length mismatch");
        if (!source.empty()) std::memcpy(static_cast<void*>(GetUnsafePtr()), source.data(), sizeof(T) * source.size());
    }
    void CopyTo(std::span<T> destination) const {
        BRENMOOR_NATIVE_ASSERT(static_cast<int>(destination.size()) == m_Length, "length mismatch");
        if (m_Length > 0)
            std::memcpy(static_cast<void*>(destination.data()), GetUnsafePtr(),
                        sizeof(T) * static_cast<std::size_t>(m_Length));
    }

    // Frees the buffer. Only the owner disposes, once; this copy is no longer
    // created afterwards and other copies must not be used.
    void Dispose() {
        if (m_Buffer == nullptr) return;
        BRENMOOR_NATIVE_ASSERT(!IsView(), "a view owns nothing and cannot be disposed");
        if (IsView()) return;
        // A release that fails means another copy already disposed the buffer:
        // freeing again would corrupt the heap.
        bool released = m_Safety.Release();
        BRENMOOR_NATIVE_ASSERT(released, "native array disposed twice");
        if (released) NativeMemory::Free(m_Buffer, m_Allocator);
        m_Buffer = nullptr;
        m_Length = 0;
        m_Safety = {};
    }

private:
    void CheckAlive() const {
        BRENMOOR_NATIVE_ASSERT(m_Buffer != nullptr || m_Length == 0, "native array not created");
        BRENMOOR_NATIVE_ASSERT(m_Safety.IsEmpty() || m_Safety.IsValid(), "native array used after dispose");
    }

    T* m_Buffer = nullptr;
    int m_Length = 0;
    Allocator m_Allocator = Allocator::Invalid;
    SafetyHandle m_Safety;
};

}  // namespace brenmoor::engine

#pragma once
// A growable list of plain values in native memory. Copies share one header
// (buffer, length, capacity), so what one copy adds the others see; the owner
// disposes it once.

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "engine/native/NativeArray.h"
#include "engine/native/NativeSlice.h"

namespace brenmoor::engine {

template <typename T>
class NativeList {
    static_assert(std::is_trivially_copyable_v<T>, "native containers hold plain values");

    struct Header {
        T* buffer;
        int length;
        int capacity;
    };

public:
    using value_type = T;

    NativeList() = default;
    explicit NativeList(Allocator allocator) : NativeList(0, allocator) {}
    NativeList(int initialCapacity, Allocator allocator) : m_Allocator(allocator) {
        BRENMOOR_NATIVE_ASSERT(initialCapacity >= 0, "negative capacity");
        m_Header = static_cast<Header*>(NativeMemory::Malloc(sizeof(Header), alignof(Header), allocator));
        m_Header->buffer = nullptr;
        m_Header->length = 0;
        m_Header->capacity = 0;
        m_Safety = SafetyHandle::Create();
        if (initialCapacity > 0) SetCapacity(initialCapacity);
    }

    bool IsCreated() const { return m_Header != nullptr; }
    Allocator GetAllocator() const { return m_Allocator; }
    SafetyHandle GetSafetyHandle() const { return m_Safety; }

    int Length() const { return Head()->length; }
    int Capacity() const { return Head()->capacity; }
    bool IsEmpty() const { return Length() == 0; }

    // Reallocates to exactly `capacity` slots, keeping the elements.
    void SetCapacity(int capacity) {
        Header* header = Head();
        if (capacity < header->length) throw std::out_of_range("capacity");
        if (capacity == header->capacity) return;
        T* fresh = capacity == 0 ? nullptr
                                 : static_cast<T*>(NativeMemory::Malloc(sizeof(T) * static_cast<std::size_t>(capacity),
                                                                        alignof(T), m_Allocator));
        if (header->length > 0)
            std::memcpy(static_cast<void*>(fresh), header->buffer,
                        sizeof(T) * static_cast<std::size_t>(header->length));
        NativeMemory::Free(header->buffer, m_Allocator);
        header->buffer = fresh;
        header->capacity = capacity;
    }

    T& operator[](int index) const {
        Header* header = Head();
        BRENMOOR_NATIVE_ASSERT(index >= 0 && index < header->length, "index out of range");
        return header->buffer[index];
    }
    T& ElementAt(int index) const { return (*this)[index]; }

    void Add(const T& item) {
        Header* header = Head();
        if (header->length == header->capacity) {
            T copy = item;  // `item` may live in the buffer that is about to move
            Grow(header->length + 1);
            header->buffer[header->length++] = copy;
            return;
        }
        header->buffer[header->length++] = item;
    }

    void AddNoResize(const T& item) {
        Header* header = Head();
        BRENMOOR_NATIVE_ASSERT(header->length < header->capacity, "list is full");
        header->buffer[header->length++] = item;
    }

    void AddRange(const T* items, int count) {
        BRENMOOR_NATIVE_ASSERT(count >= 0, "negative count");
        if (count <= 0) return;
        Header* header = Head();
        int start = header->length;
        if (start + count > header->capacity) {
            // `items` may point into this list's own buffer.
            bool inside =
                header->buffer != nullptr && items >= header->buffer && items < header->buffer + header->capacity;
            std::ptrdiff_t offset = inside ? items - header->buffer : 0;
            Grow(start + count);
            if (inside) items = header->buffer + offset;
        }
        std::memmove(static_cast<void*>(header->buffer + start), items, sizeof(T) * static_cast<std::size_t>(count));
        header->length = start + count;
    }
    void AddRange(std::span<const T> items) { AddRange(items.data(), static_cast<int>(items.size())); }

    // Sets the length; new elements are zeroed with ClearMemory, left as they are otherwise.
    void Resize(int length, NativeArrayOptions options = NativeArrayOptions::ClearMemory) {
        BRENMOOR_NATIVE_ASSERT(length >= 0, "negative length");
        Header* header = Head();
        int old = header->length;
        if (length > header->capacity) Grow(length);
        if (options == NativeArrayOptions::ClearMemory && length > old)
            std::memset(static_cast<void*>(header->buffer + old), 0,
                        sizeof(T) * static_cast<std::size_t>(length - old));
        header->length = length;
    }
    void ResizeUninitialized(int length) { Resize(length, NativeArrayOptions::UninitializedMemory); }

    void Clear() { Head()->length = 0; }

    // Moves the last element into `index`; order is not kept.
    void RemoveAtSwapBack(int index) {
        Header* header = Head();
        BRENMOOR_NATIVE_ASSERT(index >= 0 && index < header->length, "index out of range");
        header->buffer[index] = header->buffer[header->length - 1];
        --header->length;
    }

    T* GetUnsafePtr() const { return Head()->buffer; }
    T* begin() const { return GetUnsafePtr(); }
    T* end() const { return GetUnsafePtr() + Length(); }
    std::span<T> AsSpan() const { return std::span<T>(GetUnsafePtr(), static_cast<std::size_t>(Length())); }

    // A view of the current elements; valid until the list reallocates or is disposed.
    NativeArray<T> AsArray() const { return NativeArray<T>::ConvertExistingData(GetUnsafePtr(), Length(), m_Safety); }
    operator NativeArray<T>() const { return AsArray(); }  // NOLINT: implicit like the view it is
    NativeSlice<T> AsSlice() const {
        return NativeSlice<T>::FromRaw(GetUnsafePtr(), static_cast<int>(sizeof(T)), Length(), m_Safety);
    }

    // Frees the buffer and the header. Only the owner disposes, once.
    void Dispose() {
        if (m_Header == nullptr) return;
        bool released = m_Safety.Release();
        BRENMOOR_NATIVE_ASSERT(released, "native list disposed twice");
        if (released) {
            NativeMemory::Free(m_Header->buffer, m_Allocator);
            NativeMemory::Free(m_Header, m_Allocator);
        }
        m_Header = nullptr;
        m_Safety = {};
    }

private:
    Header* Head() const {
        BRENMOOR_NATIVE_ASSERT(m_Header != nullptr, "native list not created");
        BRENMOOR_NATIVE_ASSERT(m_Safety.IsValid(), "native list used after dispose");
        return m_Header;
    }
    void Grow(int minCapacity) {
        int capacity = Head()->capacity;
        int grown = capacity < 4 ? 4 : (capacity > (1 << 29) ? minCapacity : capacity * 2);
        SetCapacity(std::max(grown, minCapacity));
    }

    Header* m_Header = nullptr;
    Allocator m_Allocator = Allocator::Invalid;
    SafetyHandle m_Safety;
};

}  // namespace brenmoor::engine

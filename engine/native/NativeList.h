#pragma once
// A growable list of plain values in native memory. Copies share one header
// (buffer, length, capacity), so what one copy adds the others see; the owner
// disposes it once. Elements may also enter and leave at the front: the list then
// keeps free slots before element 0, so that a list that slides forward (added in
// front, trimmed at the back) copies its elements only now and then.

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
        T* buffer;  // element 0
        int length;
        int capacity;  // slots from element 0 on
        int front;     // free slots before element 0, in the same block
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
        m_Header->front = 0;
        m_Safety = SafetyHandle::Create();
        if (initialCapacity > 0) SetCapacity(initialCapacity);
    }

    bool IsCreated() const { return m_Header != nullptr; }
    Allocator GetAllocator() const { return m_Allocator; }
    SafetyHandle GetSafetyHandle() const { return m_Safety; }

    int Length() const { return Head()->length; }
    int Capacity() const { return Head()->capacity; }
    bool IsEmpty() const { return Length() == 0; }

    // Reallocates to exactly `capacity` slots from element 0 on, keeping the elements and
    // dropping any free slots in front.
    void SetCapacity(int capacity) {
        Header* header = Head();
        if (capacity < header->length) throw std::out_of_range("capacity");
        if (capacity == header->capacity && header->front == 0) return;
        Reallocate(0, capacity);
    }
    int FrontCapacity() const { return Head()->front; }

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

    // Inserts `count` items before element 0, in their order. With no free slot left in
    // front, the elements move once to leave about as many free slots in front as they fill.
    // `items` must not point into this list.
    void InsertRangeAtFront(const T* items, int count) {
        BRENMOOR_NATIVE_ASSERT(count >= 0, "negative count");
        if (count <= 0) return;
        Header* header = Head();
        if (header->front < count) {
            const int total = header->front + header->capacity;
            const int wanted = std::max(header->length + count, 4);
            if (header->buffer != nullptr && total >= 2 * wanted) {
                // Room enough in the block: slide the elements back instead of reallocating.
                const int front = (total - header->length) / 2;
                T* base = header->buffer - header->front;
                std::memmove(static_cast<void*>(base + front), header->buffer,
                             sizeof(T) * static_cast<std::size_t>(header->length));
                header->buffer = base + front;
                header->capacity = total - front;
                header->front = front;
            } else {
                Reallocate(wanted, wanted);
            }
        }
        header->buffer -= count;
        header->front -= count;
        header->capacity += count;
        header->length += count;
        std::memcpy(static_cast<void*>(header->buffer), items, sizeof(T) * static_cast<std::size_t>(count));
    }
    void InsertAtFront(const T& item) {
        T copy = item;  // `item` may live in the buffer that is about to move
        InsertRangeAtFront(&copy, 1);
    }

    // Removes the first `count` elements (0 <= count <= Length) without moving the others.
    void RemoveRangeAtFront(int count) {
        Header* header = Head();
        BRENMOOR_NATIVE_ASSERT(count >= 0 && count <= header->length, "count out of range");
        if (count <= 0) return;
        header->buffer += count;
        header->front += count;
        header->capacity -= count;
        header->length -= count;
    }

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
            NativeMemory::Free(Block(m_Header), m_Allocator);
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
    static T* Block(Header* header) { return header->buffer != nullptr ? header->buffer - header->front : nullptr; }
    // A fresh block of `front` + `capacity` slots, the elements copied from slot `front` on.
    void Reallocate(int front, int capacity) {
        Header* header = Head();
        const std::size_t slots = static_cast<std::size_t>(front) + static_cast<std::size_t>(capacity);
        T* fresh =
            slots == 0 ? nullptr : static_cast<T*>(NativeMemory::Malloc(sizeof(T) * slots, alignof(T), m_Allocator));
        if (header->length > 0)
            std::memcpy(static_cast<void*>(fresh + front), header->buffer,
                        sizeof(T) * static_cast<std::size_t>(header->length));
        NativeMemory::Free(Block(header), m_Allocator);
        header->buffer = fresh != nullptr ? fresh + front : nullptr;
        header->capacity = capacity;
        header->front = fresh != nullptr ? front : 0;
    }
    void Grow(int minCapacity) {
        int capacity = Head()->capacity;
        int grown = capacity < 4 ? 4 : (capacity > (1 << 29) ? minCapacity : capacity * 2);
        // A list that slides forward keeps its free slots in front.
        Reallocate(Head()->front, std::max(grown, minCapacity));
    }

    Header* m_Header = nullptr;
    Allocator m_Allocator = Allocator::Invalid;
    SafetyHandle m_Safety;
};

}  // namespace brenmoor::engine

#pragma once
// A growable list of plain value records in native memory that keeps its free
// slots in front of its first element: inserting at or near the front and
// trimming either end cost no or little copying. The snake position history
// keeps its newest position at index 0 with it.
//
// Copies share one header and one buffer; what one copy changes the others
// see. The owner disposes it once. Views and addresses stay valid only until the
// list reallocates (growth or a Capacity change) or is disposed.

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "core/collections/NativeArrayUtils.h"
#include "engine/native/NativeArray.h"
#include "engine/native/NativeMemory.h"

namespace brenmoor {

// The shared header, in native memory. Element i lives in slot headIndex + i.
struct NativeBufferData {
    void* buffer;
    int headIndex;
    int length;
    int capacity;
};

template <typename T>
class NativeScrollToFrontList {
    static_assert(std::is_trivially_copyable_v<T>, "native containers hold plain values");

public:
    using value_type = T;
    static constexpr int DEFAULT_CAPACITY = 4;

    NativeScrollToFrontList() = default;

    NativeScrollToFrontList(engine::Allocator allocator, int capacity) : m_Allocator(allocator) {
        if (capacity < 0) throw std::out_of_range("capacity");
        m_BufferData = static_cast<NativeBufferData*>(
            engine::NativeMemory::Malloc(sizeof(NativeBufferData), alignof(NativeBufferData), allocator));
        m_BufferData->buffer = AllocateSlots(capacity);
        m_BufferData->headIndex = capacity - 1;
        m_BufferData->length = 0;
        m_BufferData->capacity = capacity;
        m_Safety = engine::SafetyHandle::Create();
    }

    NativeScrollToFrontList(engine::Allocator allocator, std::span<const T> items)
        : NativeScrollToFrontList(allocator, static_cast<int>(items.size())) {
        for (const T& item : items) Add(item);
    }
    NativeScrollToFrontList(engine::Allocator allocator, std::initializer_list<T> items)
        : NativeScrollToFrontList(allocator, std::span<const T>(items.begin(), items.size())) {}

    bool IsCreated() const { return m_BufferData != nullptr; }
    int Count() const { return Data()->length; }
    int Capacity() const { return Data()->capacity; }

    // Reallocates to `value` slots, moving the elements to slot 0 onward.
    // Below Count: std::out_of_range, nothing changes.
    void SetCapacity(int value) {
        NativeBufferData* data = Data();
        if (value < data->length) throw std::out_of_range("value");
        if (value == data->capacity) return;
        if constexpr (alignof(T) <= alignof(std::max_align_t)) {
            if (value > data->capacity && (data->headIndex <= 0 || data->length == 0)) {
                // The elements already start at slot 0: growing the block in place
                // (when the heap allows) gives the same layout without the copy.
                data->buffer = engine::NativeMemory::Realloc(data->buffer, sizeof(T) * static_cast<std::size_t>(value),
                                                             alignof(T), m_Allocator);
                data->capacity = value;
                data->headIndex = 0;
                return;
            }
        }
        T* fresh = AllocateSlots(value);
        if (data->length > 0)
            std::memcpy(static_cast<void*>(fresh), Slots() + data->headIndex,
                        sizeof(T) * static_cast<std::size_t>(data->length));
        engine::NativeMemory::Free(data->buffer, m_Allocator);
        data->buffer = fresh;
        data->capacity = value;
        data->headIndex = 0;
    }

    // Element access is not checked in release builds: callers keep the index in 0 … Count - 1.
    T& operator[](int index) const { return GetItemByRef(index); }
    void Set(int index, const T& value) { GetItemByRef(index) = value; }
    T& GetItemByRef(int index) const {
        NativeBufferData* data = Data();
        BRENMOOR_NATIVE_ASSERT(index >= 0 && index < data->length, "index out of range");
        return Slots()[data->headIndex + index];
    }

    void Add(const T& item) {
        NativeBufferData* data = Data();
        T copy = item;  // `item` may live in the buffer that is about to move
        if (data->length == data->capacity) EnsureCapacity(data->length + 1);
        if (data->headIndex + data->length == data->capacity) {
            // The block touches the end of the buffer: shift it one slot toward the start.
            MemMove(data->headIndex, data->headIndex - 1, data->length);
            --data->headIndex;
        }
        Slots()[data->headIndex + data->length] = copy;
        ++data->length;
    }

    // Inserts before element `index`, 0 <= index <= Count (not checked in release builds).
    void Insert(int index, const T& item) {
        NativeBufferData* data = Data();
        BRENMOOR_NATIVE_ASSERT(index >= 0 && index <= data->length, "index out of range");
        T copy = item;
        if (data->length == data->capacity) EnsureCapacity(data->length + 1);
        if (data->headIndex > 0) {
            if (index == data->length) {
                Add(copy);
                return;
            }
            --data->headIndex;
            if (index > 0) MemMove(data->headIndex + 1, data->headIndex, index);
            Slots()[data->headIndex + index] = copy;
        } else {
            // No free slot in front: repack the block against the end of the
            // buffer while opening the gap, so that every free slot is in front.
            int t = data->capacity - data->length + index;
            if (index < data->length) MemMove(index, t, data->length - index);
            int n = t - 1 > 0 ? t - 1 : 0;
            data->headIndex = n - index;
            if (index > 0) MemMove(0, data->headIndex, index);
            Slots()[n] = copy;
        }
        ++data->length;
    }

    // Front trims move the head, back trims shrink the length; a middle range
    // moves the elements before it. Out of range: std::out_of_range, nothing changes.
    void RemoveRange(int index, int count) {
        NativeBufferData* data = Data();
        if (index < 0) throw std::out_of_range("index");
        if (count < 0 || count > data->length - index) throw std::out_of_range("count");
        if (count == 0) return;
        if (index == 0) {
            data->headIndex += count;
        } else if (index + count != data->length) {
            MemMove(data->headIndex, data->headIndex + count, index);
            data->headIndex += count;
        }
        data->length -= count;
    }
    void RemoveAt(int index) { RemoveRange(index, 1); }

    int IndexOf(const T& item) const {
        NativeBufferData* data = Data();
        int slot = NativeArrayUtils::IndexOf(Slots(), data->headIndex, data->length, item);
        return slot < 0 ? -1 : slot - data->headIndex;
    }
    bool Remove(const T& item) {
        int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }

    // Slots are neither freed nor zeroed.
    void Clear() {
        NativeBufferData* data = Data();
        if (data->length == 0) return;
        data->headIndex = data->capacity - 1;
        data->length = 0;
    }

    // A view of the Count elements, owning nothing.
    engine::NativeArray<T> AsArray() const {
        return engine::NativeArray<T>::ConvertExistingData(GetUnsafePtr(), Count(), m_Safety);
    }
    operator engine::NativeArray<T>() const { return AsArray(); }  // NOLINT: implicit, like the view it is
    engine::NativeArray<T> GetSubArray(int index, int count) const {
        BRENMOOR_NATIVE_ASSERT(index >= 0 && count >= 0 && index <= Count() - count, "sub-array out of range");
        return engine::NativeArray<T>::ConvertExistingData(GetUnsafePtr() + index, count, m_Safety);
    }

    // Address of element 0 (slot headIndex).
    T* GetUnsafePtr() const {
        NativeBufferData* data = Data();
        return Slots() + (data->headIndex > 0 ? data->headIndex : 0);
    }

    // Moves `length` elements from slot `srcIndex` to slot `dstIndex` (slot
    // numbers, not list indices; the ranges may overlap).
    void MemMove(int srcIndex, int dstIndex, int length) {
        if (length <= 0) return;
        BRENMOOR_NATIVE_ASSERT(
            srcIndex >= 0 && dstIndex >= 0 && srcIndex + length <= Capacity() && dstIndex + length <= Capacity(),
            "slots out of range");
        T* slots = Slots();
        std::memmove(static_cast<void*>(slots + dstIndex), slots + srcIndex,
                     sizeof(T) * static_cast<std::size_t>(length));
    }

    // Walks a copy of the list; the length is read at every step, so changes
    // during the walk are not detected.
    class Enumerator {
    public:
        explicit Enumerator(const NativeScrollToFrontList& list) : m_List(list) {}
        bool MoveNext() {
            int length = m_List.Count();
            if (m_Index < length) {
                m_Current = m_List[m_Index];
                ++m_Index;
                return true;
            }
            m_Index = length + 1;
            m_Current = T{};
            return false;
        }
        const T& Current() const { return m_Current; }
        void Reset() {
            m_Index = 0;
            m_Current = T{};
        }
        void Dispose() {}

    private:
        NativeScrollToFrontList m_List;
        int m_Index = 0;
        T m_Current{};
    };
    Enumerator GetEnumerator() const { return Enumerator(*this); }

    // Range-for over the elements, with the enumerator's rules.
    class Iterator {
    public:
        Iterator(const NativeScrollToFrontList* list, int index) : m_List(list), m_Index(index) {}
        T operator*() const { return (*m_List)[m_Index]; }
        Iterator& operator++() {
            ++m_Index;
            return *this;
        }
        bool operator!=(const Iterator&) const { return m_Index < m_List->Count(); }

    private:
        const NativeScrollToFrontList* m_List;
        int m_Index;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, 0); }

    // Frees the slots, then the header. Only the owner disposes, once.
    void Dispose() {
        if (m_BufferData == nullptr) return;
        bool released = m_Safety.Release();
        BRENMOOR_NATIVE_ASSERT(released, "scroll-to-front list disposed twice");
        if (released) {
            engine::NativeMemory::Free(m_BufferData->buffer, m_Allocator);
            engine::NativeMemory::Free(m_BufferData, m_Allocator);
        }
        m_BufferData = nullptr;
        m_Safety = {};
    }

    // The header, for NativeScrollToFrontListUnsafeUtility and tests.
    const NativeBufferData* GetBufferData() const { return Data(); }
    engine::SafetyHandle GetSafetyHandle() const { return m_Safety; }

private:
    NativeBufferData* Data() const {
        BRENMOOR_NATIVE_ASSERT(m_BufferData != nullptr, "scroll-to-front list not created");
        BRENMOOR_NATIVE_ASSERT(m_Safety.IsValid(), "scroll-to-front list used after dispose");
        return m_BufferData;
    }
    T* Slots() const { return static_cast<T*>(m_BufferData->buffer); }

    T* AllocateSlots(int count) const {
        return static_cast<T*>(
            engine::NativeMemory::Malloc(sizeof(T) * static_cast<std::size_t>(count), alignof(T), m_Allocator));
    }

    void EnsureCapacity(int minCapacity) {
        int capacity = Data()->capacity;
        if (capacity >= minCapacity) return;
        int grown = capacity == 0 ? DEFAULT_CAPACITY : capacity * 2;
        SetCapacity(grown > minCapacity ? grown : minCapacity);
    }

    NativeBufferData* m_BufferData = nullptr;
    engine::Allocator m_Allocator = engine::Allocator::Invalid;
    engine::SafetyHandle m_Safety;
};

class NativeScrollToFrontListUnsafeUtility {
public:
    // The start of the slot buffer (slot 0), which is element 0 only when the head is at slot 0.
    template <typename T>
    static T* GetUnsafePtr(const NativeScrollToFrontList<T>& list) {
        return static_cast<T*>(list.GetBufferData()->buffer);
    }
};

}  // namespace brenmoor

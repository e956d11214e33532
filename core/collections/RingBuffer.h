#pragma once
// The most recent values of a sequence whose positions wrap around: each value
// is stored under an index from 0 to capacity - 1, and the buffer remembers the
// newest index (the head). Storing under an index replaces what was stored
// there a lap earlier.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <stdexcept>

#include "core/utils/MathUtils.h"

namespace brenmoor {

template <typename T>
class RingBuffer {
public:
    explicit RingBuffer(std::int32_t capacity) : m_Capacity(capacity) {}

    // The newest index stored; -1 while nothing has been stored.
    std::int32_t headIndex() const { return m_HeadIndex; }
    std::int32_t capacity() const { return m_Capacity; }

    // The value stored under `index`, or the default value.
    T operator[](std::int32_t index) const {
        auto it = m_Buffer.find(index);
        return it == m_Buffer.end() ? T{} : it->second;
    }
    void Set(std::int32_t index, const T& item) {
        bool headIndexUpdated = false;
        AddOrUpdate(index, item, headIndexUpdated);
    }

    // Stores `item` under `index` and reports whether `index` became the head.
    // An index outside 0 … capacity - 1: std::out_of_range, nothing changes.
    void AddOrUpdate(std::int32_t index, const T& item, bool& headIndexUpdated) {
        if (index < 0 || index >= m_Capacity) throw std::out_of_range("index");
        headIndexUpdated = TryUpdateHeadIndex(index);
        m_Buffer[index] = item;
    }

    bool TryGetValue(std::int32_t index, T& value) const {
        auto it = m_Buffer.find(index);
        if (it == m_Buffer.end()) return false;
        value = it->second;
        return true;
    }

    // The head does not move.
    bool Remove(std::int32_t index) { return m_Buffer.erase(index) > 0; }

    // `count` values walking backwards from `inclusiveStartIndex`: first those
    // inside the buffer's window (newest first; the default value where nothing
    // is stored), then default values for positions older than the window. The
    // walk runs when the values are read, reading the head once at its start,
    // and runs anew for each enumeration.
    class PreviousContiguousValues {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = T;
            using difference_type = std::ptrdiff_t;
            using pointer = const T*;
            using reference = const T&;

            Iterator() = default;
            Iterator(const RingBuffer* owner, std::int32_t start, std::int32_t count)
                : m_Owner(owner), m_Index(start), m_Count(count) {}

            const T& operator*() const {
                Start();
                return m_Current;
            }
            Iterator& operator++() {
                Start();
                Step();
                return *this;
            }
            void operator++(int) { ++*this; }
            // Only comparison with the end is meaningful.
            bool operator==(const Iterator& other) const {
                if (m_Owner == nullptr && other.m_Owner == nullptr) return true;
                const Iterator& live = m_Owner != nullptr ? *this : other;
                live.Start();
                return live.m_Done && (m_Owner == nullptr || other.m_Owner == nullptr);
            }

        private:
            void Start() const {
                if (m_Started || m_Owner == nullptr) return;
                m_Started = true;
                std::int32_t head = m_Owner->m_HeadIndex;
                m_EndIndex = static_cast<std::int64_t>(m_Index) - m_Count;
                std::int64_t lowest = head >= m_Index ? static_cast<std::int64_t>(head) - m_Owner->m_Capacity : head;
                m_ValidEndIndex = m_EndIndex > lowest ? m_EndIndex : lowest;
                m_Position = m_Index;
                Step();
            }
            // Produces the next value, or marks the walk done.
            void Step() const {
                if (m_Position > m_ValidEndIndex) {
                    auto wrapped = static_cast<std::int32_t>(MathUtils::Modulo(
                        static_cast<std::int64_t>(m_Position), static_cast<std::int64_t>(m_Owner->m_Capacity)));
                    m_Current = (*m_Owner)[wrapped];
                    --m_Position;
                } else if (m_Position > m_EndIndex) {
                    m_Current = T{};
                    --m_Position;
                } else {
                    m_Done = true;
                    m_Current = T{};
                }
            }

            const RingBuffer* m_Owner = nullptr;
            std::int32_t m_Index = 0;
            std::int32_t m_Count = 0;
            mutable bool m_Started = false;
            mutable bool m_Done = false;
            mutable std::int64_t m_Position = 0;
            mutable std::int64_t m_EndIndex = 0;
            mutable std::int64_t m_ValidEndIndex = 0;
            mutable T m_Current{};
        };

        PreviousContiguousValues(const RingBuffer* owner, std::int32_t start, std::int32_t count)
            : m_Owner(owner), m_Start(start), m_Count(count) {}
        Iterator begin() const { return Iterator(m_Owner, m_Start, m_Count); }
        Iterator end() const { return Iterator(); }

    private:
        const RingBuffer* m_Owner;
        std::int32_t m_Start;
        std::int32_t m_Count;
    };

    PreviousContiguousValues GetPreviousContiguousValues(std::int32_t inclusiveStartIndex, std::int32_t count) const {
        return PreviousContiguousValues(this, inclusiveStartIndex, count);
    }

private:
    // The head moves a little ahead (1 … h - 1 positions) or, across the wrap,
    // when the index lies more than h behind; h is half the capacity.
    bool TryUpdateHeadIndex(std::int32_t index) {
        std::int32_t h = m_Capacity / 2;
        std::int32_t d = index - m_HeadIndex;
        if (m_HeadIndex == -1 || (d >= 1 && d <= h - 1) || d < -h) {
            m_HeadIndex = index;
            return true;
        }
        return false;
    }

    std::int32_t m_HeadIndex = -1;
    std::map<std::int32_t, T> m_Buffer;
    std::int32_t m_Capacity;
};

}  // namespace brenmoor

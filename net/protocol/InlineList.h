#pragma once
// Fixed-capacity lists stored inline in wire records: a 16-bit count and the elements, no
// heap storage. Adding to a full list is refused, never written past the storage.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "simulation/level/Point.h"

namespace brenmoor {

template <typename T, int N>
struct InlineList {
    static_assert(std::is_trivially_copyable_v<T>);
    static constexpr int Capacity = N;

    int Length() const { return length_; }
    bool IsEmpty() const { return length_ == 0; }
    bool IsFull() const { return length_ >= N; }
    void Clear() { length_ = 0; }

    // False, and nothing stored, when the list is full.
    bool Add(const T& item) {
        if (length_ >= N) return false;
        items_[length_++] = item;
        return true;
    }

    T& operator[](int index) {
        CheckIndex(index);
        return items_[index];
    }
    const T& operator[](int index) const {
        CheckIndex(index);
        return items_[index];
    }

    T* begin() { return items_; }
    T* end() { return items_ + length_; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + length_; }
    std::span<const T> AsSpan() const { return {items_, static_cast<std::size_t>(length_)}; }

    friend bool operator==(const InlineList& a, const InlineList& b) {
        if (a.length_ != b.length_) return false;
        for (int i = 0; i < a.length_; ++i)
            if (!(a.items_[i] == b.items_[i])) return false;
        return true;
    }

private:
    void CheckIndex(int index) const {
        if (index < 0 || index >= length_) throw std::out_of_range("inline list index");
    }

    uint16_t length_ = 0;
    T items_[N];
};

// The capacities follow from the record sizes: (bytes - 2 for the count) / element size.
template <typename T>
using InlineList1024 = InlineList<T, 63>;
template <typename T>
using InlineList512 = InlineList<T, 63>;
using InlinePointList512 = InlineList<Point, 127>;
using InlineUintList512 = InlineList<uint32_t, 127>;

}  // namespace brenmoor

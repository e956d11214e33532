/*
 * Keeps a contiguous run of elements with a 32-bit size and capacity. Growth goes through
 * Reallocate, which moves the elements into fresh heap storage and clears the flags, so a list
 * that began in an arena leaves it once it outgrows its space. Assignment builds the new contents
 * in a separate list, then calls Release and Take in that order, because Take overwrites the
 * members without freeing them. Insertion in the middle appends at the end and rotates the new
 * elements into place. Release destroys the elements first, then the storage, then the arena.
 */
#pragma once
// The list behind JsonValue's arrays and objects: the interface of std::vector, with storage that
// is either its own (from the heap) or part of a parsed document's arena.
//
// A parsed document's root list owns the arena; the lists inside it live in the arena and are
// marked as part of the document. Such a list is never taken apart by a move: moving it out
// copies it, so that no value can outlive the arena it points into. Copies always own their
// storage.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "data/saves/JsonArena.h"

namespace brenmoor {

struct JsonListAccess;

template <class T>
class JsonList {
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    JsonList() noexcept = default;
    explicit JsonList(size_t n) { resize(n); }
    JsonList(size_t n, const T& value) { resize(n, value); }
    JsonList(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    // The defaulted parameter keeps plain numbers out of this overload. Without it, JsonList(3, 7)
    // with T = int would match here exactly, with It = int, instead of the count and value form.
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    JsonList(It first, It last) {
        assign(first, last);
    }
    JsonList(const JsonList& other) { CopyFrom(other); }
    // A list inside a parsed document is copied, not taken (see above).
    JsonList(JsonList&& other) noexcept {
        if (other.InDocument())
            CopyFrom(other);
        else
            Take(other);
    }
    ~JsonList() { Release(); }

    JsonList& operator=(const JsonList& other) {
        if (this != &other) {
            // Copying before Release leaves the old contents in place if an allocation throws, and
            // keeps other readable when it lives inside this list.
            JsonList copy(other);
            Release();
            Take(copy);
        }
        return *this;
    }
    JsonList& operator=(JsonList&& other) noexcept {
        if (this != &other) {
            JsonList moved(std::move(other));  // first: other may live inside this list
            Release();
            Take(moved);
        }
        return *this;
    }
    JsonList& operator=(std::initializer_list<T> values) {
        assign(values.begin(), values.end());
        return *this;
    }

    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    void assign(It first, It last) {
        // Building aside lets the range point into this very list, and leaves the list as it was
        // if making an element throws.
        JsonList made;
        // A forward range can be walked twice, so its length is measured first. A single-pass
        // range would be used up by measuring and has to grow as it goes.
        if constexpr (std::is_base_of_v<std::forward_iterator_tag,
                                        typename std::iterator_traits<It>::iterator_category>)
            made.reserve(static_cast<size_t>(std::distance(first, last)));
        for (; first != last; ++first) made.emplace_back(*first);
        Release();
        Take(made);
    }
    void assign(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    void assign(size_t n, const T& value) {
        JsonList made(n, value);
        Release();
        Take(made);
    }

    size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    size_t capacity() const noexcept { return capacity_; }
    // The limit of the 32-bit size_ and capacity_. Reallocate refuses more, which keeps its
    // narrowing cast lossless.
    static constexpr size_t max_size() noexcept { return UINT32_MAX; }
    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }

    // Unchecked: i must be below size(). front, back and pop_back likewise need a list that is not
    // empty.
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T& at(size_t i) {
        if (i >= size_) throw std::out_of_range("JsonList::at");
        return data_[i];
    }
    const T& at(size_t i) const {
        if (i >= size_) throw std::out_of_range("JsonList::at");
        return data_[i];
    }
    T& front() { return data_[0]; }
    const T& front() const { return data_[0]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

    iterator begin() noexcept { return data_; }
    iterator end() noexcept { return data_ + size_; }
    const_iterator begin() const noexcept { return data_; }
    const_iterator end() const noexcept { return data_ + size_; }
    const_iterator cbegin() const noexcept { return data_; }
    const_iterator cend() const noexcept { return data_ + size_; }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
    const_reverse_iterator crbegin() const noexcept { return rbegin(); }
    const_reverse_iterator crend() const noexcept { return rend(); }

    void reserve(size_t n) {
        if (n > capacity_) Reallocate(n);
    }
    void shrink_to_fit() {}
    // Storage, capacity, flags and arena stay, so a cleared document list goes on using its arena
    // space.
    void clear() noexcept {
        std::destroy(data_, data_ + size_);
        size_ = 0;
    }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == capacity_) {
            // The arguments may refer into this list: make the new element before moving house.
            T made(std::forward<Args>(args)...);
            Reallocate(Grown(size_ + 1));
            return *::new (static_cast<void*>(data_ + size_++)) T(std::move(made));
        }
        return *::new (static_cast<void*>(data_ + size_++)) T(std::forward<Args>(args)...);
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    void pop_back() { data_[--size_].~T(); }

    void resize(size_t n) {
        if (n < size_) {
            std::destroy(data_ + n, data_ + size_);
            size_ = static_cast<uint32_t>(n);
            return;
        }
        // Takes room for exactly n rather than doubling as emplace_back does, so a loop that
        // resizes by one reallocates on each step once the list is full.
        reserve(n);
        while (size_ < n) ::new (static_cast<void*>(data_ + size_++)) T();
    }
    void resize(size_t n, const T& value) {
        if (n < size_) {
            resize(n);
            return;
        }
        // value may be an element of this list, and reserve can free the storage it lies in, so
        // the copy comes first.
        const T fill(value);
        reserve(n);
        while (size_ < n) ::new (static_cast<void*>(data_ + size_++)) T(fill);
    }

    template <class... Args>
    iterator emplace(const_iterator at, Args&&... args) {
        // The index survives a reallocation in emplace_back; the iterator does not. Inserting x at
        // 1 into [a, b, c] gives [a, b, c, x], and the rotation makes it [a, x, b, c].
        const size_t i = static_cast<size_t>(at - cbegin());
        emplace_back(std::forward<Args>(args)...);
        std::rotate(begin() + i, end() - 1, end());
        return begin() + i;
    }
    iterator insert(const_iterator at, const T& value) { return emplace(at, value); }
    iterator insert(const_iterator at, T&& value) { return emplace(at, std::move(value)); }
    iterator insert(const_iterator at, size_t n, const T& value) { return InsertList(at, JsonList(n, value)); }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    iterator insert(const_iterator at, It first, It last) {
        return InsertList(at, JsonList(first, last));
    }
    iterator insert(const_iterator at, std::initializer_list<T> values) { return InsertList(at, JsonList(values)); }
    iterator erase(const_iterator at) { return erase(at, at + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        T* f = data_ + (first - cbegin());
        T* l = data_ + (last - cbegin());
        // The tail moves down over the gap and the leftover slots are destroyed: erasing positions
        // 1 and 2 of five moves two elements and leaves a size of 3. An empty range is skipped, as
        // it would move each later element onto itself.
        if (f != l) {
            T* newEnd = std::move(l, end(), f);
            std::destroy(newEnd, end());
            size_ = static_cast<uint32_t>(newEnd - data_);
        }
        return f;
    }
    void swap(JsonList& other) noexcept {
        // Goes through the moves above, so a list inside a document has its elements copied rather
        // than its pointer exchanged. Iterators into such a list do not carry over to the other
        // one.
        JsonList t(std::move(other));
        other = std::move(*this);
        *this = std::move(t);
    }
    friend void swap(JsonList& a, JsonList& b) noexcept { a.swap(b); }

    friend bool operator==(const JsonList& a, const JsonList& b) {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    friend struct JsonListAccess;

    enum : uint8_t {
        ArenaStorage = 1,  // data_ belongs to an arena: not freed here
        // Makes the move constructor copy. This class itself only passes the flags on in Take or
        // clears them; it sets neither.
        InDocumentFlag = 2,
    };

    bool InDocument() const noexcept { return (flags_ & InDocumentFlag) != 0; }

    size_t Grown(size_t needed) const {
        // Starts at 4 and doubles from there: 0 gives 4, 4 gives 8, 5 gives 10.
        size_t n = capacity_ < 4 ? 4 : size_t{capacity_} * 2;
        return n < needed ? needed : n;
    }

    void Reallocate(size_t n) {
        // Plain operator new promises no more than this alignment.
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (n > max_size()) throw std::length_error("JsonList");
        T* made = static_cast<T*>(::operator new(n * sizeof(T)));
        // Moving the elements copies those that belong to a document, so the new storage holds
        // nothing of the arena.
        T* out = made;
        try {
            for (T* p = data_; p != data_ + size_; ++p, ++out) ::new (static_cast<void*>(out)) T(std::move(*p));
        } catch (...) {
            std::destroy(made, out);
            ::operator delete(made);
            throw;
        }
        // Saved because clear sets size_ to 0. The moved-from elements still need destroying, and
        // that must happen before their storage goes.
        const uint32_t count = size_;
        clear();
        FreeStorage();
        data_ = made;
        size_ = count;
        capacity_ = static_cast<uint32_t>(n);
        // The storage is now the list's own, so later moves may take it. arena_ is left alone: a
        // root list that grows still has its arena to destroy in Release.
        flags_ = 0;
    }

    iterator InsertList(const_iterator at, JsonList&& values) {
        const size_t i = static_cast<size_t>(at - cbegin());
        const size_t old = size_;
        // One reservation up front spares repeated growth. Inserting [x, y] at 1 into [a, b] gives
        // [a, b, x, y], then [a, x, y, b].
        reserve(size_ + values.size());
        for (T& v : values) emplace_back(std::move(v));
        std::rotate(begin() + i, begin() + old, end());
        return begin() + i;
    }

    void CopyFrom(const JsonList& other) {
        if (other.size_ == 0) return;
        // Expects a list without elements, as in the constructors. size_ then counts up with each
        // element made.
        Reallocate(other.size_);
        for (const T& v : other) ::new (static_cast<void*>(data_ + size_++)) T(v);
    }
    // Steals the members as they are, arena and flags included. The caller must hold no storage of
    // its own, since data_ is overwritten without being freed.
    void Take(JsonList& other) noexcept {
        data_ = other.data_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        arena_ = other.arena_;
        flags_ = other.flags_;
        other.data_ = nullptr;
        other.size_ = other.capacity_ = 0;
        other.arena_ = nullptr;
        other.flags_ = 0;
    }
    void FreeStorage() noexcept {
        // Arena storage is only forgotten here. Elements must already be destroyed, because this
        // frees raw memory and leaves size_ alone.
        if (data_ != nullptr && (flags_ & ArenaStorage) == 0) ::operator delete(data_);
        data_ = nullptr;
        capacity_ = 0;
    }
    void Release() noexcept {
        clear();
        FreeStorage();
        // The elements are gone: now the arena they lived in may go.
        JsonArena::Destroy(arena_);
        arena_ = nullptr;
        flags_ = 0;
    }

    T* data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
    JsonArena* arena_ = nullptr;  // a document's root list: the arena of the whole tree
    uint8_t flags_ = 0;
};

}  // namespace brenmoor

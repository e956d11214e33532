#pragma once
// An array of ground samples that may share its memory read-only with other owners: the flat
// maps of a level are made once for the process, and every scene and match of that level reads
// the same samples instead of filling and copying megabytes of its own at each load. Writing
// (assigning, resizing, taking an element to change) first gives this array a copy of its
// own, so no writer ever changes what another owner reads.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace brenmoor {

template <typename T>
class SharedSamples {
public:
    using value_type = T;
    using size_type = std::size_t;
    using const_iterator = const T*;
    using iterator = T*;

    SharedSamples() = default;
    SharedSamples(std::vector<T> values) : own_(std::move(values)) {}  // NOLINT: assignable like a vector
    SharedSamples(std::initializer_list<T> values) : own_(values) {}
    // Reads `samples` without copying them; `owner` keeps them alive, and they never change.
    static SharedSamples Sharing(std::shared_ptr<const void> owner, std::span<const T> samples) {
        SharedSamples shared;
        shared.owner_ = std::move(owner);
        shared.shared_ = samples;
        return shared;
    }

    std::span<const T> span() const { return owner_ ? shared_ : std::span<const T>(own_); }
    operator std::span<const T>() const { return span(); }  // NOLINT: reads like the samples
    std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }
    operator std::vector<T>() const { return ToVector(); }  // NOLINT: a copy, as from a vector
    // What keeps shared samples alive; null when this array holds its own.
    const std::shared_ptr<const void>& owner() const { return owner_; }
    bool IsShared() const { return owner_ != nullptr; }

    std::size_t size() const { return owner_ ? shared_.size() : own_.size(); }
    bool empty() const { return size() == 0; }
    const T* data() const { return owner_ ? shared_.data() : own_.data(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    const T& operator[](std::size_t index) const { return data()[index]; }
    const T& at(std::size_t index) const {
        if (index >= size()) throw std::out_of_range("SharedSamples::at");
        return data()[index];
    }
    const T& front() const { return data()[0]; }
    const T& back() const { return data()[size() - 1]; }

    // ---- writing: the array's own samples from here on
    std::vector<T>& Edit() {
        if (owner_) {
            own_.assign(shared_.begin(), shared_.end());
            owner_.reset();
            shared_ = {};
        }
        return own_;
    }
    SharedSamples& operator=(std::vector<T> values) {
        Unshare();
        own_ = std::move(values);
        return *this;
    }
    SharedSamples& operator=(std::initializer_list<T> values) {
        Unshare();
        own_ = values;
        return *this;
    }
    void assign(std::size_t count, const T& value) {
        Unshare();
        own_.assign(count, value);
    }
    void assign(std::initializer_list<T> values) { *this = values; }
    void clear() {
        Unshare();
        own_.clear();
    }
    void resize(std::size_t count) { Edit().resize(count); }
    void resize(std::size_t count, const T& value) { Edit().resize(count, value); }
    void push_back(const T& value) { Edit().push_back(value); }
    T* data() { return Edit().data(); }
    T* begin() { return data(); }
    T* end() { return data() + own_.size(); }
    T& operator[](std::size_t index) { return Edit()[index]; }
    T& at(std::size_t index) { return Edit().at(index); }

    friend bool operator==(const SharedSamples& a, const SharedSamples& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    void Unshare() {
        owner_.reset();
        shared_ = {};
    }

    std::shared_ptr<const void> owner_;
    std::span<const T> shared_;
    std::vector<T> own_;
};

}  // namespace brenmoor

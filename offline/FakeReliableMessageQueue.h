#pragma once
// The reliable records a device-side channel server has waiting for its next state message,
// one list per record type. The types keep the order in which each was first queued, each
// list keeps its records in queue order, and a list is emptied when sent, never removed.
// TCollection is the channel's incoming record collection (anything with AddMessage(record)).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace brenmoor {

template <typename TCollection>
class FakeReliableMessageQueue {
public:
    template <typename T>
    void Add(const T& message) {
        List<T>().records.push_back(message);
    }
    // Appends every waiting record to the collection, types in first-queued order, and
    // empties the lists.
    void FlushInto(TCollection& collection) {
        for (auto& list : lists_) list->FlushInto(collection);
    }
    template <typename T>
    const std::vector<T>& Waiting() {
        return List<T>().records;
    }
    // Record types queued so far; a type's list stays once made.
    std::size_t TypeCount() const { return lists_.size(); }
    std::size_t WaitingCount() const {
        std::size_t count = 0;
        for (const auto& list : lists_) count += list->Count();
        return count;
    }

private:
    struct IList {
        virtual ~IList() = default;
        virtual void FlushInto(TCollection& collection) = 0;
        virtual std::size_t Count() const = 0;
    };
    template <typename T>
    struct TypedList final : IList {
        std::vector<T> records;
        void FlushInto(TCollection& collection) override {
            for (const T& record : records) collection.AddMessage(record);
            records.clear();
        }
        std::size_t Count() const override { return records.size(); }
    };

    template <typename T>
    TypedList<T>& List() {
        auto found = index_.find(std::type_index(typeid(T)));
        if (found != index_.end()) return static_cast<TypedList<T>&>(*lists_[found->second]);
        index_.emplace(std::type_index(typeid(T)), lists_.size());
        lists_.push_back(std::make_unique<TypedList<T>>());
        return static_cast<TypedList<T>&>(*lists_.back());
    }

    std::unordered_map<std::type_index, std::size_t> index_;
    std::vector<std::unique_ptr<IList>> lists_;
};

// The state-message counter of a device-side server: raw sequences count modulo 65535.
class FakeServerSequence {
public:
    static constexpr std::int32_t kModulus = 65535;
    std::int32_t value() const { return value_; }
    std::uint16_t raw() const { return static_cast<std::uint16_t>(value_ % kModulus); }
    // Counts on; past the largest count it keeps the same raw sequence order instead of
    // overflowing.
    void Increment() { value_ = value_ == INT32_MAX ? (INT32_MAX % kModulus) + 1 : value_ + 1; }

private:
    std::int32_t value_ = 0;
};

}  // namespace brenmoor

#pragma once
// The reliable records waiting for the next state message, one list per record type. The
// types keep the order in which each was first queued, and each list keeps its records in
// queue order; a list is emptied when sent, never removed.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/protocol/IncomingGameReliableMessageCollection.h"

namespace brenmoor {

class FakeServerMessageQueue {
public:
    template <typename T>
    void Add(const T& message) {
        List<T>().records.push_back(message);
    }
    // Appends every waiting record to the collection, types in first-queued order, and
    // empties the lists.
    void FlushInto(IncomingGameReliableMessageCollection& collection) {
        for (auto& list : lists_) list->FlushInto(collection);
    }
    // Records of type T waiting now.
    template <typename T>
    const std::vector<T>& Waiting() {
        return List<T>().records;
    }
    std::size_t TypeCount() const { return lists_.size(); }
    std::size_t WaitingCount() const {
        std::size_t count = 0;
        for (const auto& list : lists_) count += list->Count();
        return count;
    }

private:
    struct IList {
        virtual ~IList() = default;
        virtual void FlushInto(IncomingGameReliableMessageCollection& collection) = 0;
        virtual std::size_t Count() const = 0;
    };
    template <typename T>
    struct TypedList final : IList {
        std::vector<T> records;
        void FlushInto(IncomingGameReliableMessageCollection& collection) override {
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

}  // namespace brenmoor

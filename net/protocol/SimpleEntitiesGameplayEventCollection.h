#pragma once
// Simple histories: per entity only the greatest registered sequence; an event registers
// when its sequence is greater. The cross-connection wrapper keeps sequences increasing
// when a channel reconnects and numbers its messages from the start again.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace brenmoor {

template <typename TKey>
class IEventCollection {
public:
    virtual ~IEventCollection() = default;
    virtual bool TryRegisterEvent(const TKey& key, int sequence) = 0;
    virtual bool ContainsEntity(const TKey& key) const = 0;
};

template <typename TKey, typename Hash = std::hash<TKey>>
class SimpleEntitiesGameplayEventCollection final : public IEventCollection<TKey> {
public:
    bool TryRegisterEvent(const TKey& key, int sequence) override {
        auto it = entitiesEvents.find(key);
        int stored = it == entitiesEvents.end() ? 0 : it->second;
        if (sequence <= stored) return false;
        entitiesEvents[key] = sequence;
        return true;
    }
    bool ContainsEntity(const TKey& key) const override { return entitiesEvents.find(key) != entitiesEvents.end(); }

    std::unordered_map<TKey, int, Hash> entitiesEvents;
};

// Over entity indices 0 .. capacity - 1 (std::out_of_range outside); 0 means none.
class SimpleEntitiesArrayEventCollection final : public IEventCollection<int> {
public:
    explicit SimpleEntitiesArrayEventCollection(int capacity)
        : entitiesEvents(static_cast<std::size_t>(capacity < 0 ? 0 : capacity), 0) {}

    bool TryRegisterEvent(const int& entityIndex, int sequence) override {
        int& stored = At(entityIndex);
        if (sequence <= stored) return false;
        stored = sequence;
        return true;
    }
    bool ContainsEntity(const int& entityIndex) const override {
        return const_cast<SimpleEntitiesArrayEventCollection*>(this)->At(entityIndex) != 0;
    }

    std::vector<int> entitiesEvents;

private:
    int& At(int entityIndex) {
        if (entityIndex < 0 || entityIndex >= static_cast<int>(entitiesEvents.size()))
            throw std::out_of_range("Index was outside the bounds of the array.");
        return entitiesEvents[static_cast<std::size_t>(entityIndex)];
    }
};

template <typename TKey>
class CrossConnectionEventCollection final : public IEventCollection<TKey> {
public:
    // The wrapped collection must outlive the wrapper.
    explicit CrossConnectionEventCollection(IEventCollection<TKey>& eventCollection_)
        : eventCollection(&eventCollection_) {}

    bool TryRegisterEvent(const TKey& key, int sequence) override {
        return eventCollection->TryRegisterEvent(key, UpdateSequence(sequence));
    }
    bool ContainsEntity(const TKey& key) const override { return eventCollection->ContainsEntity(key); }

    // Called when the channel starts reconnecting: later sequences rank above the last one
    // mapped before.
    void IncreaseGeneration() { lastGenerationSequence = lastSequence; }
    // sequence + lastGenerationSequence, remembered as the last mapped sequence.
    int UpdateSequence(int sequence) {
        lastSequence =
            static_cast<int>(static_cast<unsigned>(sequence) + static_cast<unsigned>(lastGenerationSequence));
        return lastSequence;
    }

    IEventCollection<TKey>* eventCollection;
    int lastGenerationSequence = 0;
    int lastSequence = 0;
};

}  // namespace brenmoor

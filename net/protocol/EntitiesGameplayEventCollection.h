#pragma once
// Ordered histories of reliable gameplay events, one per entity: they tell a manager whether
// an event is new and whether it is now the entity's latest. Events of one entity are kept
// sorted by sequence; events of equal sequence are ordered by the cyclic order of their
// values, starting after the value of the record before them.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "net/protocol/GameplayEvents.h"

namespace brenmoor {

namespace detail {

// Where a new event (sequence, value) goes in a sorted history.
template <typename TEvent, typename List>
int FindEventInsertionIndex(const List& events, int count, int sequence, const TEvent& event) {
    for (int i = count - 1; i >= 0; --i) {
        const auto& existing = events[static_cast<std::size_t>(i)];
        if (existing.sequence < sequence) return i + 1;
        if (existing.sequence == sequence) {
            // The last record of this sequence decides, with the one before it for the start
            // of the cycle of values.
            int valueCount = event.GetValueCount();
            int start = i == 0 ? 0 : (events[static_cast<std::size_t>(i - 1)].type.GetValue() + 1) % valueCount;
            int newValue = event.GetValue();
            int existingValue = existing.type.GetValue();
            bool newInCycle = newValue >= 0 && newValue < valueCount;
            bool existingInCycle = existingValue >= 0 && existingValue < valueCount;
            if (!newInCycle) return i + 1;  // a value outside the cycle goes after
            if (!existingInCycle) return i;
            int newDistance = ((newValue - start) % valueCount + valueCount) % valueCount;
            int existingDistance = ((existingValue - start) % valueCount + valueCount) % valueCount;
            return newDistance < existingDistance ? i : i + 1;
        }
    }
    return 0;
}

template <typename TEvent, typename List>
bool ContainsGameplayEvent(const List& events, int count, int sequence, const TEvent& event) {
    for (int i = 0; i < count; ++i)
        if (events[static_cast<std::size_t>(i)].Equals(sequence, event)) return true;
    return false;
}

}  // namespace detail

template <typename TKey, NetworkGameplayEventType TEvent, typename Hash = std::hash<TKey>,
          typename KeyEqual = std::equal_to<TKey>>
class EntitiesGameplayEventCollection {
public:
    using Event = NetworkGameplayEvent<TEvent>;

    EntitiesGameplayEventCollection() = default;
    EntitiesGameplayEventCollection(int capacity, KeyEqual keyEquality)
        : entitiesEvents(static_cast<std::size_t>(capacity < 0 ? 0 : capacity), Hash(), keyEquality) {}

    // True when the event was new and is now stored; isLastEventRegistered tells whether it
    // now stands last in its entity's history (false whenever the result is false).
    bool TryRegisterEvent(const TKey& key, int sequence, const TEvent& event, bool& isLastEventRegistered) {
        std::vector<Event>& events = GetOrCreateEntityEvents(key);
        if (ContainsEvent(events, sequence, event)) {
            isLastEventRegistered = false;
            return false;
        }
        int index = FindInsertionIndex(events, sequence, event);
        Event record{sequence, event};
        events.insert(events.begin() + index, record);
        isLastEventRegistered = events.back() == record;
        return true;
    }

    // The newest stored event of that entity with the given event's value; the empty record
    // (sequence 0, value 0) when there is none.
    Event GetLastEvent(const TKey& key, const TEvent& event) const {
        const std::vector<Event>* events = GetEntityEvents(key);
        if (events != nullptr)
            for (auto it = events->rbegin(); it != events->rend(); ++it)
                if (it->type.GetValue() == event.GetValue()) return *it;
        return Event{};
    }

    bool ContainsEntity(const TKey& key) const { return entitiesEvents.find(key) != entitiesEvents.end(); }
    void Clear() { entitiesEvents.clear(); }

    const std::vector<Event>* GetEntityEvents(const TKey& key) const {
        auto it = entitiesEvents.find(key);
        return it == entitiesEvents.end() ? nullptr : &it->second;
    }
    std::vector<Event>& GetOrCreateEntityEvents(const TKey& key) { return entitiesEvents[key]; }
    static bool ContainsEvent(const std::vector<Event>& events, int sequence, const TEvent& event) {
        return detail::ContainsGameplayEvent(events, static_cast<int>(events.size()), sequence, event);
    }
    static int FindInsertionIndex(const std::vector<Event>& events, int sequence, const TEvent& event) {
        return detail::FindEventInsertionIndex(events, static_cast<int>(events.size()), sequence, event);
    }

    std::unordered_map<TKey, std::vector<Event>, Hash, KeyEqual> entitiesEvents;
};

// The same history over entity indices 0 .. capacity - 1; an index outside is a caller error
// (std::out_of_range).
template <NetworkGameplayEventType TEvent>
class EntitiesGameplayEventArrayCollection {
public:
    using Event = NetworkGameplayEvent<TEvent>;

    explicit EntitiesGameplayEventArrayCollection(int capacity)
        : entitiesEvents(static_cast<std::size_t>(capacity < 0 ? 0 : capacity)), created_(entitiesEvents.size(), 0) {}

    bool TryRegisterEvent(int entityIndex, int sequence, const TEvent& event, bool& isLastEventRegistered) {
        std::vector<Event>& events = GetOrCreateEntityEvents(entityIndex);
        int count = static_cast<int>(events.size());
        if (detail::ContainsGameplayEvent(events, count, sequence, event)) {
            isLastEventRegistered = false;
            return false;
        }
        int index = detail::FindEventInsertionIndex(events, count, sequence, event);
        isLastEventRegistered = index == count;
        Insert(entityIndex, index, Event{sequence, event});
        return true;
    }

    Event GetLastEvent(int entityIndex, const TEvent& event) const {
        CheckIndex(entityIndex);
        if (!created_.at(static_cast<std::size_t>(entityIndex))) return Event{};
        const std::vector<Event>& events = entitiesEvents.at(static_cast<std::size_t>(entityIndex));
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->type.GetValue() == event.GetValue()) return *it;
        return Event{};
    }

    void Clear() {
        for (auto& events : entitiesEvents) events.clear();
        std::fill(created_.begin(), created_.end(), 0);
    }

    std::vector<Event>& GetOrCreateEntityEvents(int entityIndex) {
        CheckIndex(entityIndex);
        created_.at(static_cast<std::size_t>(entityIndex)) = 1;
        return entitiesEvents.at(static_cast<std::size_t>(entityIndex));
    }
    void Insert(int entityIndex, int position, const Event& record) {
        std::vector<Event>& events = entitiesEvents.at(static_cast<std::size_t>(entityIndex));
        events.insert(events.begin() + position, record);
    }

    std::vector<std::vector<Event>> entitiesEvents;

private:
    void CheckIndex(int entityIndex) const {
        if (entityIndex < 0 || entityIndex >= static_cast<int>(entitiesEvents.size()))
            throw std::out_of_range("Index was outside the bounds of the array.");
    }
    std::vector<unsigned char> created_;
};

}  // namespace brenmoor

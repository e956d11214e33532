#pragma once
// The ordered event histories of entities with 16-bit ids, with the behaviour of
// EntitiesGameplayEventCollection (the same ordering, duplicate dropping and "is it now the
// latest" answer), kept in flat tables instead of a hash map: a match's pellets use thousands
// of ids, and a map with room for all of them costs a large part of the match's loading frame
// to set up. The ids are split into pages of 256 by their high byte; a page is made when the
// first of its ids gets an event, so setting up costs nothing, and a look-up is two reads.
// A history is kept from its entity's first event until Clear.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/protocol/EntitiesGameplayEventCollection.h"
#include "net/protocol/GameplayEvents.h"

namespace brenmoor {

template <NetworkGameplayEventType TEvent>
class ShortIdEventHistories {
public:
    using Event = NetworkGameplayEvent<TEvent>;
    ShortIdEventHistories() = default;

    // True when the event was new and is now stored; isLastEventRegistered tells whether it
    // now stands last in its entity's history (false whenever the result is false).
    bool TryRegisterEvent(std::uint16_t id, int sequence, const TEvent& event, bool& isLastEventRegistered) {
        std::vector<Event>& events = GetOrCreateEntityEvents(id);
        const int count = static_cast<int>(events.size());
        if (detail::ContainsGameplayEvent(events, count, sequence, event)) {
            isLastEventRegistered = false;
            return false;
        }
        const int index = detail::FindEventInsertionIndex(events, count, sequence, event);
        const Event record{sequence, event};
        events.insert(events.begin() + index, record);
        isLastEventRegistered = events.back() == record;
        return true;
    }

    // The newest stored event of that entity with the given event's value; the empty record
    // (sequence 0, value 0) when there is none.
    Event GetLastEvent(std::uint16_t id, const TEvent& event) const {
        if (const std::vector<Event>* events = GetEntityEvents(id))
            for (auto it = events->rbegin(); it != events->rend(); ++it)
                if (it->type.GetValue() == event.GetValue()) return *it;
        return Event{};
    }

    bool ContainsEntity(std::uint16_t id) const {
        const Page* page = pages_[id >> 8].get();
        return page != nullptr && page->made[id & 0xFF];
    }
    const std::vector<Event>* GetEntityEvents(std::uint16_t id) const {
        return ContainsEntity(id) ? &pages_[id >> 8]->histories[id & 0xFF] : nullptr;
    }
    std::vector<Event>& GetOrCreateEntityEvents(std::uint16_t id) {
        std::unique_ptr<Page>& page = pages_[id >> 8];
        if (!page) page = std::make_unique<Page>();
        if (!page->made[id & 0xFF]) {
            page->made.set(id & 0xFF);
            ++entityCount_;
        }
        return page->histories[id & 0xFF];
    }
    // Forgets every entity.
    void Clear() {
        for (std::unique_ptr<Page>& page : pages_) page.reset();
        entityCount_ = 0;
    }
    // Entities with a history.
    std::size_t EntityCount() const { return entityCount_; }

private:
    struct Page {
        std::array<std::vector<Event>, 256> histories;
        std::bitset<256> made;
    };
    std::array<std::unique_ptr<Page>, 256> pages_{};
    std::size_t entityCount_ = 0;
};

}  // namespace brenmoor

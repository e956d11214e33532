#include "match/entities/ShortIdEventHistories.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "net/protocol/EntitiesGameplayEventCollection.h"

namespace brenmoor {
namespace {

LifecycleEvent Lifecycle(int value) { return LifecycleEvent{static_cast<LifecycleEventType>(value)}; }

// The flat histories answer exactly as the hash-map collection does, event by event: new or
// repeated, latest or not, and the stored order, over ids on every page edge, repeated and
// out-of-order sequences and both event kinds.
TEST(ShortIdEventHistoriesTest, AnswersAsTheMapCollectionDoes) {
    ShortIdEventHistories<LifecycleEvent> flat;
    EntitiesGameplayEventCollection<std::uint16_t, LifecycleEvent> reference;
    const std::vector<std::uint16_t> ids{0, 1, 255, 256, 511, 4000, 65280, 65535};
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int step = 0; step < 4000; ++step) {
        const std::uint16_t id = ids[next() % ids.size()];
        const int sequence = static_cast<int>(next() % 12);  // few sequences: many repeats and ties
        const LifecycleEvent event = Lifecycle(static_cast<int>(next() % 2));
        bool flatLast = true;
        bool referenceLast = true;
        const bool flatNew = flat.TryRegisterEvent(id, sequence, event, flatLast);
        const bool referenceNew = reference.TryRegisterEvent(id, sequence, event, referenceLast);
        ASSERT_EQ(flatNew, referenceNew) << step;
        ASSERT_EQ(flatLast, referenceLast) << step;
    }
    for (std::uint16_t id : ids) {
        ASSERT_TRUE(flat.ContainsEntity(id));
        ASSERT_EQ(*flat.GetEntityEvents(id), *reference.GetEntityEvents(id)) << id;
        for (int value : {0, 1})
            EXPECT_EQ(flat.GetLastEvent(id, Lifecycle(value)), reference.GetLastEvent(id, Lifecycle(value))) << id;
    }
    EXPECT_EQ(flat.EntityCount(), ids.size());
}

TEST(ShortIdEventHistoriesTest, UnknownIdsHaveNoHistoryUntilTheirFirstEventAndClearForgetsAll) {
    ShortIdEventHistories<LifecycleEvent> histories;
    EXPECT_FALSE(histories.ContainsEntity(300));
    EXPECT_EQ(histories.GetEntityEvents(300), nullptr);
    EXPECT_EQ(histories.GetLastEvent(300, Lifecycle(0)), NetworkGameplayEvent<LifecycleEvent>{});
    bool last = false;
    EXPECT_TRUE(histories.TryRegisterEvent(300, 7, Lifecycle(1), last));
    EXPECT_TRUE(last);
    // Its neighbour on the same page still has none.
    EXPECT_FALSE(histories.ContainsEntity(301));
    EXPECT_FALSE(histories.TryRegisterEvent(300, 7, Lifecycle(1), last));  // a repeat
    EXPECT_FALSE(last);
    EXPECT_TRUE(histories.TryRegisterEvent(300, 3, Lifecycle(0), last));  // older: stored, not latest
    EXPECT_FALSE(last);
    EXPECT_EQ(histories.GetLastEvent(300, Lifecycle(0)).sequence, 3);
    histories.Clear();
    EXPECT_FALSE(histories.ContainsEntity(300));
    EXPECT_EQ(histories.EntityCount(), 0u);
    EXPECT_TRUE(histories.TryRegisterEvent(300, 3, Lifecycle(0), last));
    EXPECT_TRUE(last);
}

}  // namespace
}  // namespace brenmoor

/*
 * Checks how event histories decide whether an incoming event is new. The detailed collections
 * keep, per entity, records ordered by sequence and, for equal sequences, by a cycle of event
 * values; registering tells whether the event was stored and, through an out flag, whether it is
 * now the last one. The simple collections keep just the greatest sequence. A wrapper around a
 * simple one shifts sequences after a reconnect, so that numbers restarting from the beginning
 * still count as later.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/native/FixedString.h"
#include "net/protocol/EntitiesGameplayEventCollection.h"
#include "net/protocol/SimpleEntitiesGameplayEventCollection.h"

namespace brenmoor {
namespace {

constexpr LifecycleEvent Creation{LifecycleEventType::Creation};
constexpr LifecycleEvent Destruction{LifecycleEventType::Destruction};

using Lifecycles = EntitiesGameplayEventCollection<uint8_t, LifecycleEvent>;

// Pairs are sequence and event value, 0 for Creation and 1 for Destruction. The key must already
// have records, as the returned pointer is dereferenced directly.
std::vector<std::pair<int, int>> History(const Lifecycles& history, uint8_t key) {
    std::vector<std::pair<int, int>> records;
    for (const auto& e : *history.GetEntityEvents(key)) records.emplace_back(e.sequence, e.type.GetValue());
    return records;
}

TEST(GameplayEventHistoryTest, NewRepeatedAndStaleEvents) {
    Lifecycles history;
    bool last = false;
    EXPECT_TRUE(history.TryRegisterEvent(1, 10, Creation, last));
    EXPECT_TRUE(last);
    EXPECT_FALSE(history.TryRegisterEvent(1, 10, Creation, last));
    // A repeat also resets the flag, which still held true from the first registration.
    EXPECT_FALSE(last);
    EXPECT_TRUE(history.TryRegisterEvent(1, 5, Destruction, last));  // older: stored in its place
    EXPECT_FALSE(last);
    EXPECT_EQ(History(history, 1), (std::vector<std::pair<int, int>>{{5, 1}, {10, 0}}));
    EXPECT_TRUE(history.ContainsEntity(1));
    EXPECT_FALSE(history.ContainsEntity(2));
}

TEST(GameplayEventHistoryTest, EqualSequencesFollowTheCycleOfValues) {
    struct Case {
        std::vector<std::pair<int, LifecycleEvent>> before;
        LifecycleEvent arriving;
        std::vector<std::pair<int, int>> after;
        bool last;
    };
    // The record with the nearest lower sequence decides which value comes first among equals. In
    // the first case Destruction at 8 is followed by Creation, so the new event goes before the
    // stored Destruction; in the second, Creation at 8 calls for Destruction first and the new
    // Creation ends up last. Without an earlier record the cycle starts at Creation, as the last
    // two cases show.
    const Case cases[] = {
        {{{8, Destruction}, {10, Destruction}}, Creation, {{8, 1}, {10, 0}, {10, 1}}, false},
        {{{8, Creation}, {10, Destruction}}, Creation, {{8, 0}, {10, 1}, {10, 0}}, true},
        {{{10, Creation}}, Destruction, {{10, 0}, {10, 1}}, true},
        {{{10, Destruction}}, Creation, {{10, 0}, {10, 1}}, false},
    };
    for (const Case& c : cases) {
        Lifecycles history;
        bool last = false;
        for (const auto& [sequence, event] : c.before) history.TryRegisterEvent(7, sequence, event, last);
        EXPECT_TRUE(history.TryRegisterEvent(7, 10, c.arriving, last));
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(History(history, 7), c.after);
    }
}

TEST(GameplayEventHistoryTest, LastEventOfAValue) {
    Lifecycles history;
    EXPECT_EQ(history.GetLastEvent(3, Creation).sequence, 0);
    bool last = false;
    history.TryRegisterEvent(3, 4, Creation, last);
    history.TryRegisterEvent(3, 9, Destruction, last);
    history.TryRegisterEvent(3, 6, Creation, last);
    // 6 arrived after 9 but is stored before it; being later than 4, it is the last Creation.
    EXPECT_EQ(history.GetLastEvent(3, Creation).sequence, 6);
    EXPECT_EQ(history.GetLastEvent(3, Destruction).sequence, 9);
    history.Clear();
    EXPECT_FALSE(history.ContainsEntity(3));
}

TEST(GameplayEventHistoryTest, PowerUpsAndSegments) {
    EntitiesGameplayEventCollection<uint8_t, PowerUpEvent> powerUps;
    bool last = false;
    EXPECT_TRUE(powerUps.TryRegisterEvent(2, 30, PowerUpEvent{}, last));
    EXPECT_FALSE(powerUps.TryRegisterEvent(2, 30, PowerUpEvent{}, last));

    EntitiesGameplayEventCollection<uint8_t, SnakeSegmentsEvent> segments;
    EXPECT_TRUE(segments.TryRegisterEvent(1, 5, SnakeSegmentsEvent{100}, last));
    EXPECT_TRUE(segments.TryRegisterEvent(1, 5, SnakeSegmentsEvent{50}, last));
    // The cycle starts at 0 for the first record: 50 comes before 100.
    EXPECT_FALSE(last);
    EXPECT_TRUE(segments.TryRegisterEvent(1, 5, SnakeSegmentsEvent{65535}, last));  // outside the cycle: after
    EXPECT_TRUE(last);
}

TEST(GameplayEventHistoryTest, ArrayHistoryMatchesTheMapHistory) {
    EntitiesGameplayEventArrayCollection<LifecycleEvent> history(4);
    bool last = false;
    EXPECT_TRUE(history.TryRegisterEvent(3, 8, Creation, last));
    EXPECT_TRUE(last);
    EXPECT_TRUE(history.TryRegisterEvent(3, 10, Destruction, last));
    EXPECT_TRUE(history.TryRegisterEvent(3, 10, Creation, last));
    // Creation at 8 puts Destruction before Creation at 10, the same order as in the map version.
    EXPECT_TRUE(last);
    EXPECT_FALSE(history.TryRegisterEvent(3, 8, Creation, last));
    EXPECT_EQ(history.GetLastEvent(3, Creation).sequence, 10);
    // A size of 4 allows indices 0 to 3; 4 and -1 throw instead of growing the array.
    EXPECT_THROW(history.TryRegisterEvent(4, 1, Creation, last), std::out_of_range);
    EXPECT_THROW(history.GetLastEvent(-1, Creation), std::out_of_range);
}

TEST(GameplayEventHistoryTest, UserIdKeysCompareByContentAndSharedHashesShareAHistory) {
    EntitiesGameplayEventCollection<engine::FixedString64Bytes, LifecycleEvent> guests;
    bool last = false;
    EXPECT_TRUE(guests.TryRegisterEvent(engine::FixedString64Bytes("guest"), 3, Creation, last));
    EXPECT_FALSE(guests.TryRegisterEvent(engine::FixedString64Bytes("guest"), 3, Creation, last));

    EntitiesGameplayEventCollection<int, LifecycleEvent> players;
    // Only the hash serves as the key, so two ids with equal hashes would be treated as one
    // player.
    int key = engine::FixedString64Bytes("player").GetHashCode();
    EXPECT_TRUE(players.TryRegisterEvent(key, 3, Creation, last));
    EXPECT_FALSE(players.TryRegisterEvent(engine::FixedString64Bytes("player").GetHashCode(), 3, Creation, last));
}

TEST(GameplayEventHistoryTest, SimpleHistoriesKeepTheGreatestSequence) {
    SimpleEntitiesGameplayEventCollection<std::string> history;
    // A sequence must be greater than the stored one, and an unseen entity counts as 0, so 0 and
    // -3 are refused and leave no entry behind.
    EXPECT_FALSE(history.TryRegisterEvent("a", 0));
    EXPECT_FALSE(history.TryRegisterEvent("a", -3));
    EXPECT_FALSE(history.ContainsEntity("a"));
    EXPECT_TRUE(history.TryRegisterEvent("a", 4));
    EXPECT_FALSE(history.TryRegisterEvent("a", 4));
    EXPECT_FALSE(history.TryRegisterEvent("a", 2));
    EXPECT_TRUE(history.TryRegisterEvent("a", 5));

    SimpleEntitiesArrayEventCollection indexed(2);
    EXPECT_FALSE(indexed.ContainsEntity(1));
    EXPECT_TRUE(indexed.TryRegisterEvent(1, 3));
    EXPECT_TRUE(indexed.ContainsEntity(1));
    EXPECT_THROW(indexed.TryRegisterEvent(2, 1), std::out_of_range);
}

TEST(GameplayEventHistoryTest, EventsAreDeduplicatedAcrossAReconnect) {
    SimpleEntitiesGameplayEventCollection<std::string> inner;
    CrossConnectionEventCollection<std::string> messages(inner);
    EXPECT_TRUE(messages.TryRegisterEvent("m1", 500));
    EXPECT_FALSE(messages.TryRegisterEvent("m1", 500));  // resent before the reconnect
    // The last sequence handled, 500, becomes the base added to later ones.
    messages.IncreaseGeneration();
    // The new connection numbers from the start again: 3 registers as 503.
    EXPECT_TRUE(messages.TryRegisterEvent("m2", 3));
    EXPECT_EQ(inner.entitiesEvents.at("m2"), 503);
    EXPECT_TRUE(messages.TryRegisterEvent("m1", 3));  // 503 > 500
    EXPECT_FALSE(messages.TryRegisterEvent("m1", 3));
    EXPECT_TRUE(messages.ContainsEntity("m1"));

    // A stale message handled just before a reconnect lowers the next base.
    messages.TryRegisterEvent("m3", 1);
    // lastSequence follows the latest message handled, not the greatest: 500 + 1 replaces 503. The
    // next generation then starts from 501, so 2 maps to 503.
    EXPECT_EQ(messages.lastSequence, 501);
    messages.IncreaseGeneration();
    EXPECT_EQ(messages.UpdateSequence(2), 503);
    EXPECT_EQ(messages.lastGenerationSequence, 501);
}

}  // namespace
}  // namespace brenmoor

// The list the frame's update walks read: entries in order added, each with a run flag kept
// beside it; a walk sees the flags as they are when each turn comes, and entries added during
// a walk wait for the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CallbackList.h"

namespace brenmoor::engine {
namespace callback_list_test {
namespace {

struct Item {
    std::string name;
    std::uint32_t place = 0;
};

std::vector<std::string> Walk(CallbackList<Item>& list) {
    std::vector<std::string> seen;
    list.ForEachRunning([&](Item& item) { seen.push_back(item.name); });
    return seen;
}

TEST(CallbackList, WalksTheRunningEntriesInOrderAdded) {
    // More entries than the walk looks ahead, with flags down here and there.
    std::vector<Item> items(12);
    CallbackList<Item> list;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].name = std::to_string(i);
        const bool runs = i % 3 != 1;
        items[i].place = list.Add(&items[i], runs);
        EXPECT_EQ(items[i].place, i);
        if (runs) expected.push_back(items[i].name);
    }
    EXPECT_EQ(Walk(list), expected);
    list.SetRuns(items[1].place, true);
    list.SetRuns(items[0].place, false);
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"1", "2", "3", "5", "6", "8", "9", "11"}));
}

TEST(CallbackList, ChangesDuringAWalkCountWhenTheTurnComes) {
    Item a{"a"}, b{"b"}, c{"c"}, d{"d"}, late{"late"};
    CallbackList<Item> list;
    for (Item* item : {&a, &b, &c, &d}) item->place = list.Add(item, item != &d);
    std::vector<std::string> seen;
    list.ForEachRunning([&](Item& item) {
        seen.push_back(item.name);
        if (&item == &a) {
            list.SetRuns(b.place, false);  // stopped before its turn: skipped
            list.SetRuns(d.place, true);   // started before its turn: runs
            late.place = list.Add(&late, true);
        }
        if (&item == &c) list.SetRuns(a.place, false);  // its turn is over
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"c", "d", "late"}));
}

TEST(CallbackList, RemovingKeepsTheOrderFlagsAndPlaces) {
    Item a{"a"}, b{"b"}, c{"c"}, d{"d"};
    CallbackList<Item> list;
    for (Item* item : {&a, &b, &c, &d}) item->place = list.Add(item, item != &c);
    list.RemoveIf([&](const Item* item) { return item == &a || item == &b; },
                  [](Item* item, std::uint32_t place) { item->place = place; });
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(c.place, 0u);
    EXPECT_EQ(d.place, 1u);
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"d"}));  // c kept its flag as it moved
    list.SetRuns(c.place, true);
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"c", "d"}));
    list.RemoveIf([](const Item*) { return true; }, [](Item*, std::uint32_t) { FAIL(); });
    EXPECT_TRUE(list.empty());
}

TEST(CallbackList, VacatedEntriesAreSkippedUntilTheGapsClose) {
    Item a{"a"}, b{"b"}, c{"c"}, d{"d"}, e{"e"};
    CallbackList<Item> list;
    for (Item* item : {&a, &b, &c, &d, &e}) item->place = list.Add(item, true);
    // Vacated during a walk, before and after its turn: a later turn is skipped.
    std::vector<std::string> seen;
    list.ForEachRunning([&](Item& item) {
        seen.push_back(item.name);
        if (&item == &b) {
            list.Vacate(a.place);
            list.Vacate(d.place);
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "e"}));
    list.Vacate(d.place);  // twice: counted once
    EXPECT_EQ(list.vacant(), 2u);
    EXPECT_EQ(list.at(a.place), nullptr);
    EXPECT_TRUE(list.ManyVacant());
    list.SetRuns(c.place, false);
    list.RemoveVacant([](Item* item, std::uint32_t place) { item->place = place; });
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.vacant(), 0u);
    EXPECT_FALSE(list.ManyVacant());
    EXPECT_EQ((std::vector<std::uint32_t>{b.place, c.place, e.place}), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"b", "e"}));  // c kept its lowered flag
    list.SetRuns(c.place, true);
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"b", "c", "e"}));
}

}  // namespace
}  // namespace callback_list_test
}  // namespace brenmoor::engine

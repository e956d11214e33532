/*
 * Fires a prioritized event at listeners that log into local vectors, and checks the resulting
 * order and contents. Listeners are kept by priority, and a fire goes from the highest to the
 * lowest, newest first within one priority. The record is copied for each listener, while native
 * lists inside it still point to shared storage. Removal works by comparing callbacks, so a
 * listener that is to be removed must be held in a named callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/native/NativeList.h"
#include "net/realtime/PrioritizedEvent.h"

namespace brenmoor {
namespace {

// Pairs a plain value with a list handle, since the two behave differently when the record is
// copied.
struct Record {
    int field = 0;
    engine::NativeList<int> list;
};

// Callbacks are bound to the address of a listener, so it has to stay in place for as long as the
// event may fire.
struct Listener {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void OnRecord(Record&) { calls->push_back(name); }
};

TEST(PrioritizedEventTest, HighestPriorityFirstAndLastAddedFirstWithinOne) {
    std::vector<std::string> calls;
    Listener a{&calls, "A"}, b{&calls, "B"}, c{&calls, "C"};
    PrioritizedEvent<Record> event;
    event += Callback<Record&>::Bind(&a, &Listener::OnRecord);
    event.AddEventListener(Callback<Record&>::Bind(&b, &Listener::OnRecord), 4);
    event += Callback<Record&>::Bind(&c, &Listener::OnRecord);
    event.Fire(Record{});
    // B runs first with priority 4. A and C share the priority that += gives, so the later C comes
    // before A.
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "C", "A"}));
}

TEST(PrioritizedEventTest, RemovalTakesOneOccurrenceLowestPriorityFirst) {
    std::vector<std::string> calls;
    Listener a{&calls, "A"};
    auto callback = Callback<Record&>::Bind(&a, &Listener::OnRecord);
    PrioritizedEvent<Record> event;
    event += callback;
    event += callback;
    // The same callback is registered twice and one removal takes away one entry, so the fire
    // still makes one call.
    event -= callback;
    event.Fire(Record{});
    EXPECT_EQ(calls.size(), 1u);

    PrioritizedEvent<Record> two;
    two.AddEventListener(callback, 1);
    two.AddEventListener(callback, 3);
    two.RemoveEventListener(callback);
    // The callback sits at priorities 1 and 3. The first removal empties 1 and leaves 3, the
    // second takes the one at 3.
    EXPECT_EQ(two.Count(1), 0);
    EXPECT_EQ(two.Count(3), 1);
    two.RemoveEventListener(callback);
    EXPECT_FALSE(two.HasListeners());
    two.RemoveEventListener(callback);  // not registered: nothing
    two += callback;
    calls.clear();
    two.Fire(Record{});
    EXPECT_EQ(calls.size(), 1u);
}

TEST(PrioritizedEventTest, EachListenerGetsItsOwnCopyButSharedLists) {
    Record record;
    record.list = engine::NativeList<int>(engine::Allocator::Persistent);
    record.list.Add(7);
    std::vector<int> seenFields;
    std::vector<int> seenLengths;
    PrioritizedEvent<Record> event;
    event += [&](Record& r) {
        seenFields.push_back(r.field);
        seenLengths.push_back(r.list.Length());
    };
    // Priority 1 is above that of +=, so this listener changes its record before the other one
    // looks.
    event.AddEventListener(
        [&](Record& r) {
            r.field = 99;
            r.list.Clear();
        },
        1);
    event.Fire(record);
    EXPECT_EQ(seenFields, std::vector<int>{0});
    // The field is still 0 because 99 went into another copy, but the length is 0 instead of 1
    // because Clear acted on the common storage.
    EXPECT_EQ(seenLengths, std::vector<int>{0});
    record.list.Dispose();
}

TEST(PrioritizedEventTest, AListenerRemovedDuringAFireIsNotCalledLater) {
    std::vector<std::string> calls;
    PrioritizedEvent<Record> event;
    Callback<Record&> low = [&](Record&) { calls.push_back("low"); };
    event += low;
    // The higher listener runs first and removes the lower one mid-fire, so the fire must notice
    // the change before it reaches that entry.
    event.AddEventListener([&](Record&) { calls.push_back("high"), event -= low; }, 2);
    event.Fire(Record{});
    EXPECT_EQ(calls, std::vector<std::string>{"high"});
}

}  // namespace
}  // namespace brenmoor

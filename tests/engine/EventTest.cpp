/*
 * Adds, removes and calls handlers on an event, directly or through a Subscription, and compares
 * what ran with an expected log or count. Where a log is used, handlers append short texts to a
 * vector the test owns, so one comparison covers which handlers ran, with what argument and in
 * what order. Several cases change the event from inside its own dispatch: a handler removes,
 * adds, clears, invokes again, destroys the event or throws. Handlers capture test locals by
 * reference, so those locals must outlive the last Invoke.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brenmoor::engine {
namespace {

// Two members with the same signature let a test register one object twice under different member
// pointers; the "-other" suffix shows which of them ran. The log is borrowed and must outlive the
// listener's calls.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "-other:" + std::to_string(v)); }
};

// An event makes its handler list with its first handler; before that every question has its
// empty answer, and a subscription made first works as any other.
TEST(EventTest, AnEventWithoutHandlersAnswersEmptyAndTakesItsFirstBySubscription) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Event<int> event;
    event.Invoke(1);
    EXPECT_EQ(event.Count(), 0u);
    // Nothing has been added yet, so no id names a handler, and removal answers false instead of
    // failing.
    EXPECT_FALSE(event.Remove(HandlerId{1}));
    EXPECT_FALSE(event.Remove(&a, &Listener::OnValue));
    EXPECT_FALSE(event.Contains(&a, &Listener::OnValue));
    event.RemoveAll(&a);
    event.Clear();
    // The subscription must stay in a named local: its destructor unsubscribes, so a discarded
    // result would be gone before Invoke(2).
    Subscription subscription = event.Subscribe([&log](int v) { log.push_back("s:" + std::to_string(v)); });
    EXPECT_TRUE(subscription.IsActive());
    event.Add(&a, &Listener::OnValue);
    event.Invoke(2);
    subscription.Unsubscribe();
    event.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"s:2", "a:2", "a:3"}));
}

TEST(EventTest, HandlersRunInSubscriptionOrderAndRemoveByIdentity) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> event;
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnOther);
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a-other:1"}));

    // Same object, other member: only the matching pair goes.
    EXPECT_TRUE(event.Remove(&a, &Listener::OnValue));
    EXPECT_FALSE(event.Remove(&a, &Listener::OnValue));
    EXPECT_FALSE(event.Contains(&a, &Listener::OnValue));
    EXPECT_TRUE(event.Contains(&a, &Listener::OnOther));
    log.clear();
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a-other:2"}));

    // Matches on the object alone, so the remaining OnOther entry goes without its member being
    // named, while b stays.
    event.RemoveAll(&a);
    log.clear();
    event.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b:3"}));
}

TEST(EventTest, AddedTwiceRemovesTheLastOne) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> event;
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    // Two equal entries surround b. Dropping the first would leave b before a, so the expected
    // "a:1", "b:1" proves that the later entry went.
    event.Remove(&a, &Listener::OnValue);
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST(EventTest, RemovalDuringDispatchSkipsTheRemovedAndKeepsTheRest) {
    std::vector<std::string> log;
    Event<> event;
    // Declared ahead of the first handler and captured by reference, because the id exists only
    // after the later Add; the handler reads it when it runs.
    HandlerId second = 0;
    event.Add([&] {
        log.push_back("first");
        event.Remove(second);  // removes a later handler
    });
    second = event.Add([&] { log.push_back("second"); });
    event.Add([&] { log.push_back("third"); });
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, SelfRemovalAndAddingDuringDispatch) {
    std::vector<std::string> log;
    Event<> event;
    HandlerId once = 0;
    once = event.Add([&] {
        log.push_back("once");
        // The handler goes on using its captures after removing itself, so its callable has to
        // stay alive until the call returns.
        event.Remove(once);
        event.Add([&] { log.push_back("added"); });
    });
    event.Add([&] { log.push_back("stay"); });
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"once", "stay"}));  // the new one waits
    log.clear();
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"stay", "added"}));
}

TEST(EventTest, ClearDuringDispatchAndNestedDispatch) {
    std::vector<std::string> log;
    Event<int> event;
    event.Add([&](int depth) {
        log.push_back("outer" + std::to_string(depth));
        // The depth check stops the recursion after one nested dispatch.
        if (depth == 0) event.Invoke(1);
    });
    event.Add([&](int depth) {
        log.push_back("inner" + std::to_string(depth));
        if (depth == 0) event.Clear();
    });
    event.Add([&](int depth) { log.push_back("late" + std::to_string(depth)); });
    event.Invoke(0);
    // The nested Invoke(1) runs through its three handlers before the outer dispatch resumes at
    // inner0. That one clears the event, so late0 is missing.
    EXPECT_EQ(log, (std::vector<std::string>{"outer0", "outer1", "inner1", "late1", "inner0"}));
    EXPECT_TRUE(event.Empty());
}

TEST(EventTest, SubscriptionUnsubscribesOnceAndMayOutliveTheEvent) {
    int calls = 0;
    // Declared outside the event's block so that it is still there after the event is destroyed.
    Subscription kept;
    {
        Event<> event;
        {
            Subscription scoped = event.Subscribe([&] { ++calls; });
            kept = event.Subscribe([&] { calls += 10; });
            event.Invoke();
        }
        event.Invoke();
        // The first Invoke adds 1 and 10; the scoped subscription then ends with its block, and
        // the second adds 10, giving 21.
        EXPECT_EQ(calls, 21);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Unsubscribe();  // the event is gone: nothing happens
}

struct BaseListener {
    int calls = 0;
    void OnPing() { ++calls; }
};
struct DerivedListener : BaseListener {};

TEST(EventTest, InheritedMemberHandlersMatchOnRemoval) {
    DerivedListener listener;
    Event<> event;
    // The expression &DerivedListener::OnPing has the base class's member pointer type, since
    // OnPing is declared there. Removal below uses the base pointer as well and must still find
    // this entry.
    event.Add(&listener, &DerivedListener::OnPing);
    event.Invoke();
    BaseListener* asBase = &listener;
    EXPECT_TRUE(event.Remove(asBase, &BaseListener::OnPing));
    event.Invoke();
    EXPECT_EQ(listener.calls, 1);
}

TEST(EventTest, OwnerDestroyedDuringDispatchIsSafe) {
    struct Owner {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int after = 0;
    // Destroys the event whose Invoke is still running. The next handler captures a local of the
    // test, not anything in the owner, so it can still run.
    owner->changed.Add([&] { owner.reset(); });
    owner->changed.Add([&] { ++after; });  // still runs: the handler list outlives its event
    owner->changed.Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 1);
}

TEST(EventTest, ThrowingHandlerLeavesTheEventUsable) {
    Event<> event;
    HandlerId bad = event.Add([] { throw std::runtime_error("handler failed"); });
    int calls = 0;
    event.Add([&] { ++calls; });
    // The exception leaves Invoke before the counting handler is reached, so calls is still 0 here
    // and the final 1 comes from the second Invoke.
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    event.Remove(bad);  // compaction still happens after the failed dispatch
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
}  // namespace brenmoor::engine

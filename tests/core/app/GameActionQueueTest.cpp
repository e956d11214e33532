#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/GameActionQueue.h"

using namespace brenmoor;

namespace {

struct Journal {
    std::vector<std::string> started;
};

class TestAction : public IGameAction {
public:
    TestAction(Journal& journal, std::string name, bool endsInStart = false)
        : journal_(journal), name_(std::move(name)), endsInStart_(endsInStart) {}
    void Start() override {
        journal_.started.push_back(name_);
        if (endsInStart_) End();
    }
    void End() { EndEvent.Invoke(this); }

private:
    Journal& journal_;
    std::string name_;
    bool endsInStart_;
};

class OtherAction final : public TestAction {
public:
    using TestAction::TestAction;
};

using Steps = std::vector<std::string>;

}  // namespace

// Each case drives a queue with a few actions and checks which started, in order.
TEST(GameActionQueue, EdgeCases) {
    struct Case {
        const char* name;
        void (*run)(GameActionQueue& q, Journal& j);
        Steps expected;
    };
    const Case cases[] = {
        {"two waiting, the first ends inside Start: both start in one advance",
         [](GameActionQueue& q, Journal& j) {
             q.EnqueueGameAction(std::make_shared<TestAction>(j, "a", true));
             q.EnqueueGameAction(std::make_shared<TestAction>(j, "b"));
             q.Update();
         },
         {"a", "b"}},
        {"two waiting, the first stays running: only it starts",
         [](GameActionQueue& q, Journal& j) {
             q.EnqueueGameAction(std::make_shared<TestAction>(j, "a"));
             q.EnqueueGameAction(std::make_shared<TestAction>(j, "b"));
             q.Update();
             q.Update();
         },
         {"a"}},
        {"at front while one runs does not interrupt it; the inserted one is next",
         [](GameActionQueue& q, Journal& j) {
             auto a = std::make_shared<TestAction>(j, "a");
             q.EnqueueGameAction(a);
             q.EnqueueGameAction(std::make_shared<TestAction>(j, "c"));
             q.Update();
             q.EnqueueGameActionAtFront(std::make_shared<TestAction>(j, "b"));
             q.Update();
             a->End();
             q.Update();
         },
         {"a", "b"}},
        {"two at-front calls in a row run the second first",
         [](GameActionQueue& q, Journal& j) {
             q.EnqueueGameActionAtFront(std::make_shared<TestAction>(j, "first", true));
             q.EnqueueGameActionAtFront(std::make_shared<TestAction>(j, "second", true));
             q.Update();
         },
         {"second", "first"}},
        {"at-front-and-force with nothing running is at-front",
         [](GameActionQueue& q, Journal& j) {
             q.EnqueueGameAction(std::make_shared<TestAction>(j, "b", true));
             q.EnqueueGameActionAtFrontAndForce(std::make_shared<TestAction>(j, "a", true));
             q.Update();
         },
         {"a", "b"}},
        {"at-front-and-force detaches the running action; the new one starts at the next advance",
         [](GameActionQueue& q, Journal& j) {
             auto a = std::make_shared<TestAction>(j, "a");
             q.EnqueueGameAction(a);
             q.Update();
             q.EnqueueGameActionAtFrontAndForce(std::make_shared<TestAction>(j, "forced"));
             q.EnqueueGameAction(std::make_shared<TestAction>(j, "later"));
             q.Update();
             a->End();  // detached: changes nothing
             q.Update();
         },
         {"a", "forced"}},
        {"a paused queue accepts and starts none; un-pausing starts the head at the next advance",
         [](GameActionQueue& q, Journal& j) {
             q.paused = true;
             q.EnqueueGameAction(std::make_shared<TestAction>(j, "a"));
             q.Update();
             q.paused = false;
             q.Update();
         },
         {"a"}},
        {"after Reset the former action's EndEvent changes nothing",
         [](GameActionQueue& q, Journal& j) {
             auto a = std::make_shared<TestAction>(j, "a");
             q.EnqueueGameAction(a);
             q.Update();
             q.Reset();
             auto b = std::make_shared<TestAction>(j, "b");
             q.EnqueueGameAction(b);
             q.Update();
             a->End();  // b still runs
             q.EnqueueGameAction(std::make_shared<TestAction>(j, "c"));
             q.Update();
         },
         {"a", "b"}},
        {"an action that ends later lets the next start at the following advance",
         [](GameActionQueue& q, Journal& j) {
             auto a = std::make_shared<TestAction>(j, "a");
             q.EnqueueGameAction(a);
             q.EnqueueGameAction(std::make_shared<TestAction>(j, "b"));
             q.Update();
             a->End();
             q.Update();
         },
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        Journal journal;
        GameActionQueue queue;
        c.run(queue, journal);
        EXPECT_EQ(journal.started, c.expected) << c.name;
    }
}

TEST(GameActionQueue, QueriesByTypeSeeRunningAndWaitingActionsDifferently) {
    Journal j;
    GameActionQueue q;
    q.EnqueueGameAction(std::make_shared<OtherAction>(j, "other"));
    q.EnqueueGameAction(std::make_shared<TestAction>(j, "plain"));
    q.Update();
    ASSERT_NE(dynamic_cast<OtherAction*>(q.currentGameAction()), nullptr);
    EXPECT_TRUE(q.HasGameAction<OtherAction>());
    EXPECT_FALSE(q.HasQueuedGameAction<OtherAction>());
    EXPECT_EQ(q.FindQueuedGameAction<OtherAction>(), nullptr) << "the running action is not considered";
    EXPECT_NE(q.FindQueuedGameAction<TestAction>(), nullptr);

    // The predicate is asked with none when nothing runs.
    GameActionQueue idle;
    bool askedWithNone = false;
    EXPECT_TRUE(idle.HasGameAction([&](IGameAction* a) { return askedWithNone = (a == nullptr); }));
    EXPECT_TRUE(askedWithNone);
}

TEST(GameActionQueue, MoveQueuedAtFrontMovesTheFirstOfItsType) {
    Journal j;
    GameActionQueue q;
    q.paused = true;
    q.EnqueueGameAction(std::make_shared<TestAction>(j, "a", true));
    q.EnqueueGameAction(std::make_shared<OtherAction>(j, "o1", true));
    q.EnqueueGameAction(std::make_shared<OtherAction>(j, "o2", true));
    q.MoveQueuedGameActionAtFront<OtherAction>();
    q.paused = false;
    q.Update();
    EXPECT_EQ(j.started, (Steps{"o1", "a", "o2"}));
}

TEST(GameActionQueue, AnActionMayBeDroppedByItsCallerWhileRunning) {
    Journal j;
    GameActionQueue q;
    auto a = std::make_shared<TestAction>(j, "a");
    TestAction* raw = a.get();
    q.EnqueueGameAction(std::move(a));
    q.Update();
    raw->End();  // the queue still holds it while its event runs
    EXPECT_EQ(q.currentGameAction(), nullptr);
    q.Update();
    EXPECT_EQ(q.QueuedCount(), 0u);
}

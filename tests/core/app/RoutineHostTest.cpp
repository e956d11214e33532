#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "core/app/InstantYieldCoroutine.h"
#include "core/app/ThreadDispatcher.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

using namespace brenmoor;

namespace {

struct EngineFixture : ::testing::Test {
    EngineFixture() : engine(Settings()) { CoroutineManager::ClearDestroyed(); }
    static engine::EngineSettings Settings() {
        engine::EngineSettings s;
        s.createDataPath = false;
        return s;
    }
    void Frame() { engine.Step(1.0f / 30.0f); }
    engine::Engine engine;
};

engine::Routine CountFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*counter;
        co_await engine::NextFrame{};
    }
}

struct Flag final : CustomYieldInstruction {
    bool waiting = true;
    bool keepWaiting() override { return waiting; }
};

YieldIterator Empty() { co_return; }
YieldIterator NestsEmpty(int* reached) {
    co_yield Empty();
    *reached = 1;
}
YieldIterator OneNull(int* steps) {
    ++*steps;
    co_yield nullptr;
    ++*steps;
}
YieldIterator WaitsOn(std::shared_ptr<Flag> flag, int* after) {
    co_yield std::shared_ptr<CustomYieldInstruction>(flag);
    *after = 1;
    co_yield 42;
}
YieldIterator YieldsEngineWait() { co_yield engine::WaitSeconds{1.0f}; }
YieldIterator WaitsForConditions(const bool* ready, const bool* busy, int* reached) {
    co_yield engine::WaitUntil{[ready] { return *ready; }};
    *reached = 1;
    co_yield engine::WaitWhile{[busy] { return *busy; }};
    *reached = 2;
}

}  // namespace

using CoroutineManagerTest = EngineFixture;

TEST_F(CoroutineManagerTest, HostIsCreatedOnFirstUseAndRunsRoutinesAcrossFrames) {
    int counter = 0;
    engine::RoutineHandle handle = CoroutineManager::StartCoroutine(CountFrames(&counter, 3));
    ASSERT_NE(CoroutineManager::instance(), nullptr);
    EXPECT_EQ(CoroutineManager::instance()->gameObject().name(), "CoroutineManager");
    EXPECT_EQ(counter, 1) << "the first step runs inside StartCoroutine";
    Frame();
    Frame();
    EXPECT_EQ(counter, 3);
    Frame();
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoroutineManagerTest, StopAndSetToNullClearsTheHandleAndIgnoresAClearedOne) {
    int counter = 0;
    engine::RoutineHandle handle = CoroutineManager::StartCoroutine(CountFrames(&counter, 10));
    engine::RoutineHandle copy = handle;
    CoroutineManager::StopCoroutineAndSetToNull(handle);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(copy.IsRunning());
    CoroutineManager::StopCoroutineAndSetToNull(handle);  // already cleared: nothing
    Frame();
    EXPECT_EQ(counter, 1);
}

TEST_F(CoroutineManagerTest, AfterShutdownNothingStartsAndNoHostIsMade) {
    CoroutineManager* host = CoroutineManager::instance();
    engine::DestroyImmediate(&host->gameObject());
    EXPECT_TRUE(CoroutineManager::IsDestroyed());
    int counter = 0;
    EXPECT_FALSE(CoroutineManager::StartCoroutine(CountFrames(&counter, 2)));
    EXPECT_EQ(CoroutineManager::instance(), nullptr);
    EXPECT_EQ(counter, 0);
}

using ThreadDispatcherTest = EngineFixture;

TEST_F(ThreadDispatcherTest, DrainsOncePerFrameInOrderIncludingCallbacksAddedDuringTheDrain) {
    ThreadDispatcher::Create();
    ThreadDispatcher::Create();  // a second call makes nothing
    ASSERT_NE(ThreadDispatcher::instance(), nullptr);
    std::vector<int> ran;
    ThreadDispatcher::DispatchOnMainThread([&] {
        ran.push_back(1);
        ThreadDispatcher::DispatchOnMainThread([&] { ran.push_back(3); });
    });
    ThreadDispatcher::DispatchOnMainThread([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(ThreadDispatcher, CallbacksQueuedForADestroyedDispatcherDoNotRunInTheNextOne) {
    int ran = 0;
    {
        engine::Engine first(EngineFixture::Settings());
        ThreadDispatcher::Create();
        ThreadDispatcher::DispatchOnMainThread([&] { ++ran; });
    }  // the engine goes, and its dispatcher with it, before the drain
    engine::Engine second(EngineFixture::Settings());
    ThreadDispatcher::Create();
    ThreadDispatcher::DispatchOnMainThread([&] { ran += 10; });
    second.Step(1.0f / 30.0f);
    EXPECT_EQ(ran, 10);
}

TEST_F(ThreadDispatcherTest, CallbacksFromWorkerThreadsRunOnTheMainThread) {
    ThreadDispatcher::Create();
    Frame();
    std::thread::id mainId = std::this_thread::get_id();
    std::atomic<int> onMain{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            EXPECT_FALSE(ThreadDispatcher::IsMainThread());
            for (int i = 0; i < 50; ++i)
                ThreadDispatcher::DispatchOnMainThread([&] { onMain += std::this_thread::get_id() == mainId; });
        });
    }
    for (auto& w : workers) w.join();
    EXPECT_TRUE(ThreadDispatcher::IsMainThread());
    Frame();
    EXPECT_EQ(onMain.load(), 200);
}

TEST(InstantYieldCoroutine, NestedRoutineThatYieldsNothingFinishesBothInOneStep) {
    int reached = 0;
    InstantYieldCoroutine c(NestsEmpty(&reached));
    EXPECT_FALSE(c.MoveNext());
    EXPECT_EQ(reached, 1);
}

TEST(InstantYieldCoroutine, NullYieldCostsOneStep) {
    int steps = 0;
    InstantYieldCoroutine c(OneNull(&steps));
    EXPECT_TRUE(c.MoveNext());
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(c.MoveNext());
    EXPECT_EQ(steps, 2);
}

TEST(InstantYieldCoroutine, WaitInstructionHoldsUntilReleasedThenContinuesInTheSameCall) {
    auto flag = std::make_shared<Flag>();
    int after = 0;
    InstantYieldCoroutine c(WaitsOn(flag, &after));
    EXPECT_TRUE(c.MoveNext());
    EXPECT_TRUE(c.MoveNext());
    EXPECT_EQ(after, 0);
    flag->waiting = false;
    EXPECT_TRUE(c.MoveNext());
    EXPECT_EQ(after, 1);
    ASSERT_EQ(c.Current().kind, YieldValue::Kind::Other);
    EXPECT_EQ(std::any_cast<int>(c.Current().other), 42);
    EXPECT_FALSE(c.MoveNext());
    EXPECT_EQ(c.Current().kind, YieldValue::Kind::None);
}

TEST(InstantYieldCoroutine, TheEnginesConditionWaitsHoldLikeCustomWaitInstructions) {
    bool ready = false;
    bool busy = false;
    int reached = 0;
    InstantYieldCoroutine c(WaitsForConditions(&ready, &busy, &reached));
    EXPECT_TRUE(c.MoveNext());
    EXPECT_TRUE(c.MoveNext());
    EXPECT_EQ(reached, 0) << "WaitUntil holds while its condition is false";
    ready = true;
    EXPECT_FALSE(c.MoveNext()) << "a WaitWhile whose condition is already false lets the routine go on at once";
    EXPECT_EQ(reached, 2);

    bool busyAgain = true;
    reached = 0;
    InstantYieldCoroutine d(WaitsForConditions(&ready, &busyAgain, &reached));
    EXPECT_TRUE(d.MoveNext());
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(d.MoveNext()) << "WaitWhile holds while its condition is true";
    busyAgain = false;
    EXPECT_FALSE(d.MoveNext());
    EXPECT_EQ(reached, 2);
}

TEST(InstantYieldCoroutine, EngineWaitsAreRefusedAndRewindIsNotImplemented) {
    InstantYieldCoroutine c(YieldsEngineWait());
    EXPECT_THROW(c.MoveNext(), NotSupportedError);
    EXPECT_THROW(c.Reset(), NotImplementedError);
}

TEST_F(CoroutineManagerTest, InstantYieldCoroutineRunsAsAWaitingRoutine) {
    int steps = 0;
    auto c = std::make_shared<InstantYieldCoroutine>(OneNull(&steps));
    engine::RoutineHandle handle = CoroutineManager::StartCoroutine(InstantYieldCoroutine::Run(c));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(handle.IsRunning());
    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(handle.IsRunning());
}

/*
 * Enqueues callbacks from several threads and runs them by draining on the test's own thread,
 * either directly or through an engine step. Drain returns how many callbacks it ran, which the
 * tests compare with the number enqueued. The callbacks record into plain vectors without a lock,
 * because they run inside the drain and not on the producing threads.
 */
#include "engine/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/Time.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace {

TEST(MainThreadQueueTest, OneGlobalOrderAcrossThreads) {
    // Producers take turns through a shared ticket, so the order of enqueueing
    // is known; the drain must give back exactly that order.
    MainThreadQueue queue;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::atomic<int> ticket{0};
    std::vector<int> ran;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // The ticket modulo the thread count names whose turn it is: at ticket 5, thread 1
                // enqueues 5 and then stores 6, which lets thread 2 go. Storing before the enqueue
                // would let the next thread overtake.
                int mine;
                // Wait for a turn that belongs to this thread.
                while ((mine = ticket.load()) % kThreads != t) std::this_thread::yield();
                queue.Enqueue([&ran, mine] { ran.push_back(mine); });
                ticket.store(mine + 1);
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(queue.Drain(), static_cast<std::size_t>(kThreads * kPerThread));
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kThreads * kPerThread));
    for (int i = 0; i < kThreads * kPerThread; ++i) ASSERT_EQ(ran[i], i);
}

TEST(MainThreadQueueTest, ConcurrentProducersLoseNothingAndKeepPerThreadOrder) {
    MainThreadQueue queue;
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) queue.Enqueue([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    // Draining starts while the producers may still be enqueueing, so one pass can come back
    // short; the counts are summed until all 16000 callbacks have run.
    std::size_t drained = 0;
    while (drained < static_cast<std::size_t>(kThreads * kPerThread)) drained += queue.Drain();
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST(MainThreadQueueTest, CallbacksAddedDuringTheDrainRunInTheSameDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Enqueue([&] {
        ran.push_back(1);
        // This is enqueued while the first callback runs, when the one pushing 2 is already
        // waiting, so it runs last.
        queue.Enqueue([&] { ran.push_back(3); });
    });
    queue.Enqueue([&] { ran.push_back(2); });
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Count(), 0u);
}

TEST(MainThreadQueueTest, EngineDrainsBeforeUpdatesAndKnowsItsMainThread) {
    Engine engine(testing::QuietSettings());
    EXPECT_TRUE(IsMainThread());
    bool otherIsMain = true;
    std::thread([&] {
        otherIsMain = IsMainThread();
        MainThreadQueue::Get().Enqueue([] {});
    }).join();
    EXPECT_FALSE(otherIsMain);
    int ran = 0;
    // The result tells the failures apart: 0 means the callback never ran, -1 that it ran while
    // the frame count was not 1.
    engine.mainThreadQueue().Enqueue([&] { ran = Time::frameCount() == 1 ? 1 : -1; });
    engine.Step(0.1f);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(engine.mainThreadQueue().Count(), 0u);
}

}  // namespace
}  // namespace brenmoor::engine

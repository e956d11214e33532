#include "engine/jobs/JobScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <typeinfo>
#include <vector>

#include "engine/jobs/JobCounts.h"
#include "engine/native/NativeArray.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRENMOOR_TEST_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRENMOOR_TEST_LEAK_CHECK 1
#endif
#endif
#if defined(BRENMOOR_TEST_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

namespace brenmoor::engine {
namespace {

TEST(JobSchedulerTest, DefaultHandleIsCompleted) {
    JobHandle handle;
    EXPECT_TRUE(handle.IsCompleted());
    handle.Complete();
}

TEST(JobSchedulerTest, DependentJobsRunInDependencyOrder) {
    // A chain a -> b -> c, and d depending on the combination of c and an
    // independent e: the recorded order must respect every edge.
    std::mutex mutex;
    std::vector<char> order;
    auto record = [&](char name) {
        return [&, name] {
            std::lock_guard lock(mutex);
            order.push_back(name);
        };
    };
    for (int round = 0; round < 50; ++round) {
        order.clear();
        JobHandle a = JobScheduler::Schedule(record('a'));
        JobHandle b = JobScheduler::Schedule(record('b'), a);
        JobHandle c = JobScheduler::Schedule(record('c'), b);
        JobHandle e = JobScheduler::Schedule(record('e'));
        JobHandle d = JobScheduler::Schedule(record('d'), JobHandle::CombineDependencies(c, e));
        d.Complete();
        EXPECT_TRUE(a.IsCompleted() && b.IsCompleted() && c.IsCompleted() && e.IsCompleted());
        ASSERT_EQ(order.size(), 5u);
        auto pos = [&](char name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
        EXPECT_LT(pos('a'), pos('b'));
        EXPECT_LT(pos('b'), pos('c'));
        EXPECT_LT(pos('c'), pos('d'));
        EXPECT_LT(pos('e'), pos('d'));
    }
}

TEST(JobSchedulerTest, DependencyOnCompletedJobRunsAtOnce) {
    std::atomic<int> runs{0};
    JobHandle first = JobScheduler::Schedule([&] { ++runs; });
    first.Complete();
    JobHandle second = JobScheduler::Schedule([&] { ++runs; }, first);
    second.Complete();
    EXPECT_EQ(runs.load(), 2);
}

TEST(JobSchedulerTest, CombinedHandleWaitsForAll) {
    std::atomic<int> done{0};
    std::vector<JobHandle> handles;
    for (int i = 0; i < 16; ++i) handles.push_back(JobScheduler::Schedule([&] { ++done; }));
    JobHandle all = JobHandle::CombineDependencies(handles);
    all.Complete();
    EXPECT_EQ(done.load(), 16);
    EXPECT_TRUE(JobHandle::CombineDependencies(std::span<const JobHandle>{}).IsCompleted());
}

TEST(JobSchedulerTest, ParallelForVisitsEveryIndexOnceInBatches) {
    struct Case {
        int length;
        int batchSize;
    };
    for (Case c : {Case{0, 8}, Case{1, 8}, Case{1000, 1}, Case{1000, 64}, Case{1001, 64}, Case{7, 100}}) {
        NativeArray<int> visits(c.length, Allocator::TempJob);
        NativeArray<int> batchOf(c.length, Allocator::TempJob);
        // Jobs capture native arrays by copy: the copies share the buffer.
        JobHandle handle = JobScheduler::ScheduleParallelFor(c.length, c.batchSize, [visits, batchOf, c](int i) {
            visits[i] += 1;
            batchOf[i] = i / c.batchSize;
        });
        handle.Complete();
        for (int i = 0; i < c.length; ++i) {
            EXPECT_EQ(visits[i], 1) << "index " << i << " length " << c.length;
        }
        visits.Dispose();
        batchOf.Dispose();
    }
}

TEST(JobSchedulerTest, ParallelForResultsFeedADependentJob) {
    constexpr int kCount = 10000;
    NativeArray<int> squares(kCount, Allocator::TempJob);
    NativeArray<long long> sum(1, Allocator::TempJob);
    struct SquareJob {
        NativeArray<int> output;
        void Execute(int i) { output[i] = i * i % 1000; }
    };
    struct SumJob {
        NativeArray<int> input;
        NativeArray<long long> result;
        void Execute() {
            long long total = 0;
            for (int v : input) total += v;
            result[0] = total;
        }
    };
    JobHandle squaresDone = JobScheduler::ScheduleParallelFor(SquareJob{squares}, kCount, 128);
    JobHandle sumDone = JobScheduler::Schedule(SumJob{squares, sum}, squaresDone);
    sumDone.Complete();
    long long expected = 0;
    for (int i = 0; i < kCount; ++i) expected += i * i % 1000;
    EXPECT_EQ(sum[0], expected);
    squares.Dispose();
    sum.Dispose();
}

TEST(JobSchedulerTest, ErrorReachesCompleteAndSkipsDependents) {
    std::atomic<bool> dependentRan{false};
    JobHandle failing = JobScheduler::Schedule([] { throw std::runtime_error("boom"); });
    JobHandle dependent = JobScheduler::Schedule([&] { dependentRan = true; }, failing);
    EXPECT_THROW(failing.Complete(), std::runtime_error);
    EXPECT_THROW(dependent.Complete(), std::runtime_error);
    EXPECT_FALSE(dependentRan.load());
    // The scheduler keeps working afterwards.
    std::atomic<int> runs{0};
    JobScheduler::Schedule([&] { ++runs; }).Complete();
    EXPECT_EQ(runs.load(), 1);
}

TEST(JobSchedulerTest, RunExecutesOnTheCallingThread) {
    struct Count {
        int total = 0;
        void Execute(int i) { total += i; }
    } job;
    JobScheduler::Run(job, 5);
    EXPECT_EQ(job.total, 10);
    EXPECT_GE(JobScheduler::WorkerCount(), 1);
}

TEST(JobSchedulerTest, JobsWaitingOnTheirOwnChildrenWithEveryWorkerBusyComplete) {
    // More parents than threads, each waiting inside its job for children it
    // scheduled: a waiting job must run work, not hold its worker.
    const int parents = JobScheduler::WorkerCount() * 2 + 2;
    std::atomic<int> childrenRun{0};
    std::vector<JobHandle> handles;
    for (int p = 0; p < parents; ++p) {
        handles.push_back(JobScheduler::Schedule([&childrenRun] {
            std::vector<JobHandle> children;
            for (int c = 0; c < 4; ++c) children.push_back(JobScheduler::Schedule([&childrenRun] { ++childrenRun; }));
            // A grandchild chain waited for through a combined handle as well.
            JobHandle last = JobScheduler::Schedule([&childrenRun] { ++childrenRun; }, children.back());
            JobHandle::CombineDependencies(children).Complete();
            last.Complete();
        }));
    }
    JobHandle::CompleteAll(handles);
    EXPECT_EQ(childrenRun.load(), parents * 5);
}

TEST(JobSchedulerTest, AKindOfJobTooSmallForAHandOffRunsWhereItIsScheduled) {
    // Once the scheduler has timed the kind, a ready job of it runs before Schedule returns, on
    // the scheduling thread; its result and its error still come through the handle.
    const std::thread::id here = std::this_thread::get_id();
    std::atomic<int> runs{0};
    bool ranInline = false;
    std::uint64_t countedInline = 0;
    for (int i = 0; i < 500 && !ranInline; ++i) {
        const std::uint64_t inlineBefore = ScheduledJobCounts().ranInline;
        std::thread::id ranOn;
        JobHandle handle = JobScheduler::Schedule([&runs, &ranOn] {
            ranOn = std::this_thread::get_id();
            ++runs;
        });
        ranInline = handle.IsCompleted() && ranOn == here;
        if (ranInline) countedInline = ScheduledJobCounts().ranInline - inlineBefore;
        handle.Complete();
    }
    EXPECT_TRUE(ranInline) << "a trivial job never ran inline";
    EXPECT_EQ(countedInline, 1u);
    EXPECT_GT(runs.load(), 0);
    // Each job with work is counted once, as run inline or as handed to the pool.
    const auto counted = [](const JobCounts& c) { return c.ranInline + c.handedToPool; };
    const JobCounts before = ScheduledJobCounts();
    JobScheduler::Schedule([&runs] { ++runs; }).Complete();
    EXPECT_EQ(counted(ScheduledJobCounts()) - counted(before), 1u);
    const JobCounts waited = ScheduledJobCounts();
    JobScheduler::Schedule([] {}, JobScheduler::Schedule([] {})).Complete();
    const JobCounts both = ScheduledJobCounts();
    EXPECT_EQ(counted(both) - counted(waited), 2u);

    bool thrown = false;
    for (int i = 0; i < 500 && !thrown; ++i) {
        bool fail = i >= 100;
        JobHandle handle = JobScheduler::Schedule([fail] {
            if (fail) throw std::runtime_error("small and failing");
        });
        try {
            handle.Complete();
        } catch (const std::runtime_error&) {
            thrown = true;
        }
    }
    EXPECT_TRUE(thrown);
}

// Two kinds of work behind one job type, told apart by the kind each is scheduled as.
struct HeldWork {
    std::function<void()> work;
    void Execute() { work(); }
};
struct LongKind {};
struct TinyKind {};

TEST(JobSchedulerTest, AKindIsLearntFromItsFirstRunWhereItIsScheduled) {
    // Never run yet, a kind runs where it is scheduled, timed: a long one is handed to the pool
    // from its next job on. Kinds given apart are timed apart.
    const std::thread::id here = std::this_thread::get_id();
    const auto scheduleAs = [&](const std::type_info& kind, std::chrono::microseconds length) {
        std::thread::id ranOn;
        const JobCounts before = ScheduledJobCounts();
        JobHandle handle = JobScheduler::Schedule(HeldWork{[&ranOn, length] {
                                                      ranOn = std::this_thread::get_id();
                                                      const auto until = std::chrono::steady_clock::now() + length;
                                                      while (std::chrono::steady_clock::now() < until) {
                                                      }
                                                  }},
                                                  kind);
        const bool ranHere = handle.IsCompleted() && ranOn == here;
        handle.Complete();
        EXPECT_EQ(ScheduledJobCounts().handedToPool - before.handedToPool, ranHere ? 0u : 1u);
        return ranHere;
    };
    EXPECT_TRUE(scheduleAs(typeid(LongKind), std::chrono::microseconds(2000)));
    EXPECT_FALSE(scheduleAs(typeid(LongKind), std::chrono::microseconds(0)));
    EXPECT_TRUE(scheduleAs(typeid(TinyKind), std::chrono::microseconds(0)));
}

// Blocks until `open` is set, for at most a few seconds; counts the waits that ran out.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int> ranOut{0};
    void Wait() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!open.load()) {
            if (std::chrono::steady_clock::now() > until) {
                ++ranOut;
                return;
            }
            std::this_thread::yield();
        }
    }
};

TEST(JobSchedulerTest, AThreadWaitingForAJobTakesUpNoOtherWork) {
    // More jobs held at a gate than the pool has workers, so some wait in the pool unstarted,
    // then small jobs: waiting for the small ones, alone and together, must not take up a held
    // job (which would hold the wait until the gate ran out).
    Gate gate;
    std::vector<JobHandle> held;
    for (int i = 0; i < JobScheduler::WorkerCount() + 2; ++i)
        held.push_back(JobScheduler::ScheduleOnPool([&gate] { gate.Wait(); }));
    std::atomic<int> small{0};
    JobScheduler::ScheduleOnPool([&small] { ++small; }).Complete();
    std::vector<JobHandle> several;
    for (int i = 0; i < 8; ++i) several.push_back(JobScheduler::ScheduleOnPool([&small] { ++small; }));
    // A dependent too, released once its dependency has run.
    several.push_back(JobScheduler::Schedule([&small] { ++small; }, several.front()));
    JobHandle::CompleteAll(several);
    EXPECT_EQ(small.load(), 10);
    EXPECT_EQ(gate.ranOut.load(), 0);
    gate.open = true;
    JobHandle::CompleteAll(held);
    EXPECT_EQ(gate.ranOut.load(), 0);
}

TEST(JobSchedulerTest, AJobItsWaiterRanWhileThePoolStillQueuesItIsNotLost) {
    // Every worker but one held at a gate, the last one queues a job on its own queue and holds
    // too: this thread, waiting for the job, runs it itself. Once its handle goes, only the
    // pool's queue holds the job until that worker goes on; a leak check then (as at the
    // process's end) must find it held, and the worker, once free, must let it go.
    Gate gate;
    std::atomic<int> started{0};
    std::vector<JobHandle> held;
    const int workers = JobScheduler::WorkerCount() - 1;  // one of the pool's slots is a waiter's
    for (int i = 0; i < workers - 1; ++i)
        held.push_back(JobScheduler::ScheduleOnPool([&] {
            ++started;
            gate.Wait();
        }));
    std::mutex lock;
    JobHandle queued;
    std::atomic<bool> isQueued{false};
    auto ran = std::make_shared<std::atomic<int>>(0);
    held.push_back(JobScheduler::ScheduleOnPool([&] {
        ++started;
        {
            const std::lock_guard guard(lock);
            queued = JobScheduler::ScheduleOnPool([ran] { ++*ran; });
        }
        isQueued = true;
        gate.Wait();
    }));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while ((!isQueued.load() || started.load() < workers) && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    EXPECT_TRUE(isQueued.load());
    if (isQueued.load()) {
        {
            const std::lock_guard guard(lock);
            queued.Complete();
            queued = JobHandle();
        }
        EXPECT_EQ(ran->load(), 1);
#if defined(BRENMOOR_TEST_LEAK_CHECK)
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
    }
    gate.open = true;  // the held jobs use the gate: they finish before it goes, whatever failed
    JobHandle::CompleteAll(held);
    EXPECT_EQ(gate.ranOut.load(), 0);
    EXPECT_EQ(ran->load(), 1);
    EXPECT_EQ(ran.use_count(), 1);
}

TEST(JobSchedulerTest, WorkScheduledOnThePoolNeverRunsWhereItIsScheduled) {
    // Its kind timed as short by ordinary scheduling first, the job still goes to the pool: it
    // can wait for the scheduling thread to go on. It is timed with its kind all the same.
    Gate gate;
    auto work = [&gate](bool hold) {
        return [&gate, hold] {
            if (hold) gate.Wait();
        };
    };
    for (int i = 0; i < 40; ++i) JobScheduler::Schedule(work(false)).Complete();
    const JobCounts before = ScheduledJobCounts();
    JobHandle handle = JobScheduler::ScheduleOnPool(work(true));
    EXPECT_EQ(ScheduledJobCounts().handedToPool - before.handedToPool, 1u);
    gate.open = true;
    handle.Complete();
    EXPECT_EQ(gate.ranOut.load(), 0);
    JobHandle failing = JobScheduler::ScheduleOnPool([] { throw std::runtime_error("read failed"); });
    bool dependentRan = false;
    JobHandle dependent = JobScheduler::ScheduleOnPool([&dependentRan] { dependentRan = true; }, failing);
    EXPECT_THROW(dependent.Complete(), std::runtime_error);
    EXPECT_FALSE(dependentRan);
}

// A job value of a given size that counts its runs through a shared counter: the counter's
// owners show whether the scheduler still holds a copy of the job.
template <std::size_t kBytes>
struct SizedCountingJob {
    std::shared_ptr<std::atomic<int>> runs;
    unsigned char padding[kBytes] = {};
    void Execute() { runs->fetch_add(1 + padding[0]); }
};
template <std::size_t kBytes>
struct SizedCountingParallelJob {
    std::shared_ptr<std::atomic<int>> runs;
    unsigned char padding[kBytes] = {};
    void Execute(int) { runs->fetch_add(1 + padding[0]); }
};

template <std::size_t kBytes>
void CheckJobsOfSizeRunOnceAndLetGo() {
    SCOPED_TRACE(kBytes);
    constexpr int kLength = 300;
    // Enough rounds for the kinds to be timed and run inline, each round once with a dependency
    // still running (the job waits in its record) and once with none.
    for (int round = 0; round < 40; ++round) {
        auto runs = std::make_shared<std::atomic<int>>(0);
        std::atomic<bool> release{false};
        // Longer than a hand-off, so never run inline (and bounded, should it be).
        JobHandle slow = JobScheduler::Schedule([&release] {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (!release.load() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        });
        JobHandle single = JobScheduler::Schedule(SizedCountingJob<kBytes>{runs}, round % 2 == 0 ? slow : JobHandle());
        JobHandle parallel = JobScheduler::ScheduleParallelFor(SizedCountingParallelJob<kBytes>{runs}, kLength, 16,
                                                               round % 2 == 0 ? slow : JobHandle());
        JobHandle lambda = JobScheduler::ScheduleParallelFor(
            kLength, 32, [runs, pad = SizedCountingJob<kBytes>{}](int) { runs->fetch_add(1 + pad.padding[0]); }, single);
        release = true;
        JobHandle::CompleteAll(std::vector<JobHandle>{slow, single, parallel, lambda});
        EXPECT_EQ(runs->load(), 1 + 2 * kLength) << "round " << round;
        EXPECT_EQ(runs.use_count(), 1) << "a finished job still holds what it captured, round " << round;
    }
}

TEST(JobSchedulerTest, JobsOfEverySizeRunOnceAndLetTheirCapturesGo) {
    // Small jobs are kept inside the scheduler's own records, large ones apart: both alike.
    CheckJobsOfSizeRunOnceAndLetGo<8>();
    CheckJobsOfSizeRunOnceAndLetGo<4096>();
}

TEST(JobSchedulerTest, AJobOfAKindRunInlineWaitsForAndInheritsAFailedDependency) {
    struct Counted {
        std::atomic<int>* runs;
        void Execute() { ++*runs; }
    };
    std::atomic<int> runs{0};
    for (int i = 0; i < 40; ++i) JobScheduler::Schedule(Counted{&runs}).Complete();
    ASSERT_EQ(runs.load(), 40);
    JobHandle failing = JobScheduler::Schedule([] { throw std::runtime_error("dependency failed"); });
    JobHandle dependent = JobScheduler::Schedule(Counted{&runs}, failing);
    EXPECT_THROW(dependent.Complete(), std::runtime_error);
    EXPECT_THROW(JobScheduler::Schedule(Counted{&runs}, dependent).Complete(), std::runtime_error);
    EXPECT_EQ(runs.load(), 40);
    // A failure of the kind's own, once it runs inline, comes through its handle.
    struct Failing {
        bool* fail;
        void Execute() {
            if (*fail) throw std::runtime_error("own failure");
        }
    };
    bool fail = false;
    for (int i = 0; i < 40; ++i) JobScheduler::Schedule(Failing{&fail}).Complete();
    fail = true;
    JobHandle failed = JobScheduler::Schedule(Failing{&fail});
    EXPECT_THROW(failed.Complete(), std::runtime_error);
    EXPECT_THROW(JobScheduler::Schedule(Counted{&runs}, failed).Complete(), std::runtime_error);
    EXPECT_EQ(runs.load(), 40);
}

TEST(JobSchedulerTest, ManyThreadsScheduleAndWaitAtOnce) {
    // Schedulers outside the pool, dependencies across them, and results read after Complete.
    constexpr int kThreads = 4;
    constexpr int kJobs = 200;
    std::vector<std::thread> threads;
    std::vector<long long> totals(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &totals] {
            std::vector<int> values(kJobs, 0);
            JobHandle previous;
            for (int i = 0; i < kJobs; ++i) {
                previous =
                    JobScheduler::Schedule([&values, i] { values[i] = (i == 0 ? 0 : values[i - 1]) + i; }, previous);
            }
            previous.Complete();
            totals[t] = values.back();
        });
    }
    for (auto& thread : threads) thread.join();
    for (long long total : totals) EXPECT_EQ(total, static_cast<long long>(kJobs) * (kJobs - 1) / 2);
}

}  // namespace
}  // namespace brenmoor::engine

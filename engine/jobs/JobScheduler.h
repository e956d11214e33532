#pragma once
// Runs jobs on worker threads (oneTBB). A job runs once all its dependencies
// have completed; a parallel-for job runs its body once per index, in batches of
// consecutive indices.
//
// A job is copied into the scheduler once, as its own type: a ready job of a kind known to be
// shorter than a hand-off runs there and then, without being wrapped or stored (its handle
// stands for work done); any other is placed in the room of a reused job record, so that
// scheduling allocates nothing for a job of ordinary size.

#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <new>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/jobs/JobHandle.h"

namespace brenmoor::engine {

// A job value with one operation, Execute(): copied into the scheduler.
template <typename J>
concept SingleJob = requires(J job) {
    job.Execute();
};
// A job value whose Execute(index) runs once per index of a range.
template <typename J>
concept ParallelForJob = requires(J job, int index) {
    job.Execute(index);
};

namespace detail {

struct KindTiming;

// A job's work inside its record: the job value in the record's room when it fits, else on
// the heap, run over a range of indices (a single job ignores the range) through one plain
// function.
struct JobWork {
    static constexpr std::size_t kRoom = 192;
    using RunFunction = void (*)(void* job, int begin, int end);
    using DestroyFunction = void (*)(void* job, bool onHeap);

    alignas(std::max_align_t) unsigned char room[kRoom];
    void* job = nullptr;
    RunFunction run = nullptr;
    DestroyFunction destroy = nullptr;
    bool onHeap = false;

    JobWork() = default;
    JobWork(const JobWork&) = delete;
    JobWork& operator=(const JobWork&) = delete;
    ~JobWork() { Reset(); }

    explicit operator bool() const { return job != nullptr; }

    template <typename J, typename Run>
    void Emplace(J&& value, Run) {
        using Job = std::decay_t<J>;
        if constexpr (sizeof(Job) <= kRoom && alignof(Job) <= alignof(std::max_align_t)) {
            job = new (room) Job(std::forward<J>(value));
            onHeap = false;
        } else {
            job = new Job(std::forward<J>(value));
            onHeap = true;
        }
        run = [](void* j, int begin, int end) { Run{}(*static_cast<Job*>(j), begin, end); };
        destroy = [](void* j, bool heap) {
            if (heap)
                delete static_cast<Job*>(j);
            else
                static_cast<Job*>(j)->~Job();
        };
    }
    void Reset() noexcept {
        if (job == nullptr) return;
        destroy(job, onHeap);
        job = nullptr;
    }
};

// How the kinds of work are run over a range.
struct RunSingle {
    template <typename J>
    void operator()(J& job, int, int) const {
        job.Execute();
    }
};
struct RunCallable {
    template <typename F>
    void operator()(F& work, int, int) const {
        work();
    }
};
struct RunIndices {
    template <typename J>
    void operator()(J& job, int begin, int end) const {
        for (int i = begin; i < end; ++i) job.Execute(i);
    }
};
struct RunCallableIndices {
    template <typename F>
    void operator()(F& body, int begin, int end) const {
        for (int i = begin; i < end; ++i) body(i);
    }
};

// The timing record of a kind of work (none: the table is full, the kind never runs inline).
KindTiming* TimingOf(const std::type_info& kind);
template <typename Kind>
KindTiming* TimingOfKind() {
    static KindTiming* const timing = TimingOf(typeid(Kind));
    return timing;
}

// A job of `kind` run where it is scheduled: allowed when the kind is known to be short, the
// thread is outside the pool and the dependency has completed without failing.
class InlineRun {
public:
    static bool Allowed(const KindTiming* kind, const JobHandle& dependsOn);
    explicit InlineRun(KindTiming* kind);
    // The handle once the work returned (a default one: work done) or threw.
    JobHandle Done();
    JobHandle Failed(std::exception_ptr error);

private:
    KindTiming* kind_;
    long long start_;
};

// A fresh job record, its work to be placed, then started after its dependency.
JobNode* NewJob();
JobWork& WorkOf(JobNode& node);
void DiscardJob(JobNode* node) noexcept;
// `length` < 0: a single job; else a parallel-for over [0, length) in batches of `batchSize`.
// `mayRunInline` false: handed to the pool whatever its kind's figures.
JobHandle StartJob(JobNode* node, KindTiming* kind, int length, int batchSize, const JobHandle& dependsOn,
                   bool mayRunInline = true);

// The job placed in a fresh record and started after its dependency.
template <typename Run, typename J>
JobHandle StartRecorded(J&& job, KindTiming* kind, int length, int batchSize, const JobHandle& dependsOn,
                        bool mayRunInline) {
    JobNode* node = NewJob();
    try {
        WorkOf(*node).Emplace(std::forward<J>(job), Run{});
    } catch (...) {
        DiscardJob(node);
        throw;
    }
    return StartJob(node, kind, length, batchSize, dependsOn, mayRunInline);
}

template <typename Run, typename J>
JobHandle Schedule(J&& job, KindTiming* kind, int length, int batchSize, const JobHandle& dependsOn) {
    if (InlineRun::Allowed(kind, dependsOn)) {
        InlineRun run(kind);
        try {
            Run{}(job, 0, length);
        } catch (...) {
            return run.Failed(std::current_exception());
        }
        return run.Done();
    }
    return StartRecorded<Run>(std::forward<J>(job), kind, length, batchSize, dependsOn, true);
}

template <typename Run, typename J>
JobHandle ScheduleOnPool(J&& job, KindTiming* kind, const JobHandle& dependsOn) {
    return StartRecorded<Run>(std::forward<J>(job), kind, -1, 0, dependsOn, false);
}

template <typename Body>
struct ParallelForKind {};

inline int CheckedBatchSize(int length, int batchSize) {
    if (length < 0) throw std::invalid_argument("length");
    return batchSize < 1 ? 1 : batchSize;
}

}  // namespace detail

class JobScheduler {
public:
    static JobHandle Schedule(std::function<void()> work, const JobHandle& dependsOn = {});

    // Runs body(i) for i in [0, length), each batch of `batchSize` consecutive
    // indices on one worker, batches in any order and in parallel.
    static JobHandle ScheduleParallelFor(int length, int batchSize, std::function<void(int)> body,
                                         const JobHandle& dependsOn = {});

    template <SingleJob J>
    static JobHandle Schedule(J job, const JobHandle& dependsOn = {}) {
        return detail::Schedule<detail::RunSingle>(std::move(job), detail::TimingOfKind<J>(), -1, 0, dependsOn);
    }
    // The same, timed as `kind` rather than by the job's type: for a job type that runs work of
    // many kinds (one task object or another), whose runs differ by what it holds.
    template <SingleJob J>
    static JobHandle Schedule(J job, const std::type_info& kind, const JobHandle& dependsOn = {}) {
        return detail::Schedule<detail::RunSingle>(std::move(job), detail::TimingOf(kind), -1, 0, dependsOn);
    }
    template <ParallelForJob J>
    static JobHandle ScheduleParallelFor(J job, int length, int batchSize, const JobHandle& dependsOn = {}) {
        batchSize = detail::CheckedBatchSize(length, batchSize);
        return detail::Schedule<detail::RunIndices>(std::move(job), detail::TimingOfKind<detail::ParallelForKind<J>>(),
                                                    length, batchSize, dependsOn);
    }
    // The same for a callable (a lambda): kept as it is, not wrapped.
    template <typename F>
        requires(std::invocable<F&> && !SingleJob<F> && !std::is_pointer_v<F> &&
                 !std::is_same_v<std::decay_t<F>, std::function<void()>>)
    static JobHandle Schedule(F work, const JobHandle& dependsOn = {}) {
        return detail::Schedule<detail::RunCallable>(std::move(work), detail::TimingOfKind<F>(), -1, 0, dependsOn);
    }
    template <typename F>
        requires(std::invocable<F&, int> && !ParallelForJob<F> && !std::is_pointer_v<F> &&
                 !std::is_same_v<std::decay_t<F>, std::function<void(int)>>)
    static JobHandle ScheduleParallelFor(int length, int batchSize, F body, const JobHandle& dependsOn = {}) {
        batchSize = detail::CheckedBatchSize(length, batchSize);
        return detail::Schedule<detail::RunCallableIndices>(std::move(body), detail::TimingOfKind<F>(), length,
                                                            batchSize, dependsOn);
    }

    // Hands the work to the pool however short its kind runs, for work that mostly waits on the
    // system (a file read): many such jobs then wait at once, beside the scheduling thread. The
    // kind is still timed, for its jobs scheduled the ordinary way.
    template <typename F>
        requires(std::invocable<F&> && !std::is_pointer_v<F>)
    static JobHandle ScheduleOnPool(F work, const JobHandle& dependsOn = {}) {
        return detail::ScheduleOnPool<detail::RunCallable>(std::move(work), detail::TimingOfKind<F>(), dependsOn);
    }

    // Run the job now on the calling thread.
    template <SingleJob J>
    static void Run(J& job) {
        job.Execute();
    }
    template <ParallelForJob J>
    static void Run(J& job, int length) {
        for (int i = 0; i < length; ++i) job.Execute(i);
    }

    // Number of threads that can run jobs.
    static int WorkerCount();
};

}  // namespace brenmoor::engine

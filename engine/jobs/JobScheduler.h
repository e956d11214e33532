#pragma once
// Runs jobs on worker threads (oneTBB). A job runs once all its dependencies
// have completed; a parallel-for job runs its body once per index, in batches of
// consecutive indices.

#include <concepts>
#include <functional>
#include <span>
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

class JobScheduler {
public:
    static JobHandle Schedule(std::function<void()> work, const JobHandle& dependsOn = {});

    // Runs body(i) for i in [0, length), each batch of `batchSize` consecutive
    // indices on one worker, batches in any order and in parallel.
    static JobHandle ScheduleParallelFor(int length, int batchSize, std::function<void(int)> body,
                                         const JobHandle& dependsOn = {});

    template <SingleJob J>
    static JobHandle Schedule(J job, const JobHandle& dependsOn = {}) {
        return Schedule(std::function<void()>([job]() mutable { job.Execute(); }), dependsOn);
    }
    template <ParallelForJob J>
    static JobHandle ScheduleParallelFor(J job, int length, int batchSize, const JobHandle& dependsOn = {}) {
        return ScheduleParallelFor(length, batchSize,
                                   std::function<void(int)>([job](int i) mutable { job.Execute(i); }), dependsOn);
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

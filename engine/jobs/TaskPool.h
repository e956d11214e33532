#pragma once
// The one place that touches oneTBB. Kept apart from the scheduler's logic so
// that a ThreadSanitizer build can leave this unit uninstrumented: oneTBB's
// own synchronisation is invisible to the sanitizer, while every hand-over the
// scheduler relies on goes through its own atomics, which the sanitizer sees.

#include <cstddef>

namespace brenmoor::engine::detail {

/// One task on the job pool that can be waited for, the waiting thread running
/// other work of the pool meanwhile (it never just sleeps, so a job may wait
/// for jobs it scheduled itself).
class PoolTask {
public:
    using Function = void (*)(void* argument);

    /// Reserves the task: waiting for it blocks until it has run or been dropped.
    PoolTask(Function function, void* argument);
    ~PoolTask();
    PoolTask(const PoolTask&) = delete;
    PoolTask& operator=(const PoolTask&) = delete;

    /// Hands the task to the pool (once).
    void Submit();
    /// Gives the reservation up without running the task (once, instead of Submit).
    void Drop();
    /// Reserves the task again, for one more Submit or Drop; only once it has
    /// run (or been dropped) and left the pool.
    void Rearm();
    /// Returns once the task has run or been dropped; runs pool work meanwhile.
    void Wait();

private:
    alignas(64) unsigned char storage_[256];
    Function function_;
    void* argument_;
};

/// Calls body(argument, begin, end) over [0, count) in chunks of one index,
/// spread over the pool; returns when every call has returned.
void PoolParallelFor(int count, void (*body)(void* argument, int begin, int end), void* argument);

/// Calls body(argument) as a thread of the pool: waits inside it run pool work
/// without joining the pool again each time. The body must not throw.
void RunInPool(void (*body)(void* argument), void* argument);

/// Threads that can run pool work (the workers and one slot for the thread that waits).
int PoolConcurrency();

/// Whether the calling thread is inside the pool (running a task or waiting in it).
bool InsidePool();

}  // namespace brenmoor::engine::detail

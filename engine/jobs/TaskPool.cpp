#include "engine/jobs/TaskPool.h"

#include <tbb/blocked_range.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

#include <algorithm>
#include <new>
#include <utility>

namespace brenmoor::engine::detail {

namespace {

tbb::task_arena& Arena() {
    // One slot is kept for a thread that waits from outside the pool (the main
    // thread): it joins and runs work instead of sleeping. At least two slots,
    // so enqueued work always has a worker.
    static tbb::task_arena* arena = [] {
        auto* created = new tbb::task_arena(std::max(2, tbb::info::default_concurrency()), 1);
        created->initialize();
        return created;
    }();
    return *arena;
}

// How deep this thread is inside the pool (running a task or waiting in it).
thread_local int poolDepth = 0;

struct Parts {
    tbb::task_group group;
    tbb::task_handle handle;
};

Parts& PartsOf(unsigned char* storage) { return *std::launder(reinterpret_cast<Parts*>(storage)); }

}  // namespace

PoolTask::PoolTask(Function function, void* argument) {
    static_assert(sizeof(Parts) <= sizeof(storage_) && alignof(Parts) <= 64, "PoolTask storage too small");
    auto* parts = new (storage_) Parts();
    parts->handle = parts->group.defer([function, argument] {
        ++poolDepth;
        function(argument);
        --poolDepth;
    });
}

PoolTask::~PoolTask() {
    Parts& parts = PartsOf(storage_);
    parts.handle = tbb::task_handle();  // an unrun task gives its reservation up
    parts.~Parts();
}

void PoolTask::Submit() {
    Parts& parts = PartsOf(storage_);
    if (poolDepth > 0) {
        parts.group.run(std::move(parts.handle));  // onto this worker's own queue
    } else {
        Arena().enqueue(std::move(parts.handle));
    }
}

void PoolTask::Drop() { PartsOf(storage_).handle = tbb::task_handle(); }

void PoolTask::Wait() {
    Parts& parts = PartsOf(storage_);
    if (poolDepth > 0) {
        parts.group.wait();
        return;
    }
    Arena().execute([&] {
        ++poolDepth;
        parts.group.wait();
        --poolDepth;
    });
}

void PoolParallelFor(int count, void (*body)(void*, int, int), void* argument) {
    auto run = [&] {
        tbb::parallel_for(
            tbb::blocked_range<int>(0, count, 1),
            [&](const tbb::blocked_range<int>& range) { body(argument, range.begin(), range.end()); },
            tbb::simple_partitioner());
    };
    if (poolDepth > 0) {
        run();
    } else {
        Arena().execute([&] {
            ++poolDepth;
            run();
            --poolDepth;
        });
    }
}

int PoolConcurrency() { return Arena().max_concurrency(); }

}  // namespace brenmoor::engine::detail

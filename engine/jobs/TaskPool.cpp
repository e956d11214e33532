#include "engine/jobs/TaskPool.h"

#include <tbb/blocked_range.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

#include <algorithm>
#include <atomic>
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
    Parts* nextInInbox = nullptr;
};

Parts& PartsOf(unsigned char* storage) { return *std::launder(reinterpret_cast<Parts*>(storage)); }

// Tasks submitted from outside the pool. Enqueueing each one into the arena
// makes the submitting thread fight the idle workers for the arena's queue
// locks; instead they gather here and one enqueued flush hands the whole batch
// to a worker, whose queue the others steal from.
std::atomic<Parts*> inbox{nullptr};
std::atomic<bool> flushQueued{false};

void FlushInbox() {
    // Cleared before the inbox is taken: a task pushed after the take sees
    // the flag down and queues the next flush (both sides sequentially consistent).
    flushQueued.store(false);
    Parts* taken = inbox.exchange(nullptr);
    Parts* ordered = nullptr;  // the stack reversed: first submitted runs first
    while (taken != nullptr) {
        Parts* next = taken->nextInInbox;
        taken->nextInInbox = ordered;
        ordered = taken;
        taken = next;
    }
    while (ordered != nullptr) {
        Parts* next = ordered->nextInInbox;  // read first: once run, the task may be gone
        ordered->group.run(std::move(ordered->handle));
        ordered = next;
    }
}

}  // namespace

PoolTask::PoolTask(Function function, void* argument) : function_(function), argument_(argument) {
    static_assert(sizeof(Parts) <= sizeof(storage_) && alignof(Parts) <= 64, "PoolTask storage too small");
    new (storage_) Parts();
    Rearm();
}

void PoolTask::Rearm() {
    // The group outlives its tasks, so a recycled task keeps its group (and
    // the group's context) rather than making new ones.
    Parts& parts = PartsOf(storage_);
    parts.handle = parts.group.defer([function = function_, argument = argument_] {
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
        return;
    }
    Parts* head = inbox.load(std::memory_order_relaxed);
    do {
        parts.nextInInbox = head;
    } while (!inbox.compare_exchange_weak(head, &parts));
    if (!flushQueued.exchange(true)) {
        Arena().enqueue([] {
            ++poolDepth;
            FlushInbox();
            --poolDepth;
        });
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

void RunInPool(void (*body)(void*), void* argument) {
    if (poolDepth > 0) {
        body(argument);
        return;
    }
    Arena().execute([&] {
        ++poolDepth;
        body(argument);
        --poolDepth;
    });
}

int PoolConcurrency() { return Arena().max_concurrency(); }

bool InsidePool() { return poolDepth > 0; }

}  // namespace brenmoor::engine::detail

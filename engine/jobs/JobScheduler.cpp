#include "engine/jobs/JobScheduler.h"

#include <tbb/parallel_for.h>
#include <tbb/info.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace brenmoor::engine {

namespace detail {

struct JobNode {
    std::function<void()> work;           // empty for a combined handle
    std::atomic<int> pending{1};          // unfinished dependencies, plus one until scheduling ends
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr error;             // guarded by mutex until done
    std::exception_ptr inheritedError;    // first failed dependency; written before `pending` reaches 0
    std::vector<std::shared_ptr<JobNode>> dependents;
};

}  // namespace detail

namespace {

using detail::JobNode;

tbb::task_arena& Arena() {
    // No slot is reserved for the scheduling thread: it never runs jobs, it only
    // waits for them, so every slot serves workers (the pool has one thread fewer
    // than the machine; enqueued work gets a worker even on one core).
    static tbb::task_arena* arena = [] {
        int workers = std::max(1, tbb::info::default_concurrency() - 1);
        auto* created = new tbb::task_arena(workers, 0);
        created->initialize();
        return created;
    }();
    return *arena;
}

void Submit(std::shared_ptr<JobNode> node);

void Finish(const std::shared_ptr<JobNode>& node, std::exception_ptr error) {
    std::vector<std::shared_ptr<JobNode>> dependents;
    {
        std::lock_guard lock(node->mutex);
        node->error = error;
        node->done = true;
        dependents.swap(node->dependents);
    }
    node->finished.notify_all();
    for (auto& dependent : dependents) {
        if (error) {
            std::lock_guard lock(dependent->mutex);
            if (!dependent->inheritedError) dependent->inheritedError = error;
        }
        if (dependent->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) Submit(std::move(dependent));
    }
}

void Execute(const std::shared_ptr<JobNode>& node) {
    std::exception_ptr error;
    {
        std::lock_guard lock(node->mutex);
        error = node->inheritedError;
    }
    if (!error && node->work) {
        try {
            node->work();
        } catch (...) {
            error = std::current_exception();
        }
    }
    node->work = nullptr;  // release what the job captured
    Finish(node, error);
}

void Submit(std::shared_ptr<JobNode> node) {
    if (!node->work) {
        // A combined handle has nothing to run: finish it where its last dependency finished.
        Execute(node);
        return;
    }
    Arena().enqueue([node = std::move(node)] { Execute(node); });
}

}  // namespace

namespace detail {
struct JobAccess {
    static const std::shared_ptr<JobNode>& Node(const JobHandle& handle) { return handle.m_Node; }
    static JobHandle Make(std::shared_ptr<JobNode> node) { return JobHandle(std::move(node)); }
};
}  // namespace detail

void JobHandle::Complete() const {
    if (!m_Node) return;
    std::unique_lock lock(m_Node->mutex);
    m_Node->finished.wait(lock, [this] { return m_Node->done; });
    if (m_Node->error) std::rethrow_exception(m_Node->error);
}

bool JobHandle::IsCompleted() const {
    if (!m_Node) return true;
    std::lock_guard lock(m_Node->mutex);
    return m_Node->done;
}

void JobHandle::CompleteAll(std::span<const JobHandle> handles) {
    std::exception_ptr first;
    for (const JobHandle& handle : handles) {
        try {
            handle.Complete();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

JobHandle JobHandle::CombineDependencies(const JobHandle& a, const JobHandle& b) {
    const JobHandle handles[] = {a, b};
    return CombineDependencies(std::span<const JobHandle>(handles));
}

JobHandle JobHandle::CombineDependencies(const JobHandle& a, const JobHandle& b, const JobHandle& c) {
    const JobHandle handles[] = {a, b, c};
    return CombineDependencies(std::span<const JobHandle>(handles));
}

namespace {

JobHandle MakeJob(std::function<void()> work, std::span<const JobHandle> dependencies) {
    auto node = std::make_shared<JobNode>();
    node->work = std::move(work);
    std::exception_ptr failedDependency;
    for (const JobHandle& dependency : dependencies) {
        const std::shared_ptr<JobNode>& parent = detail::JobAccess::Node(dependency);
        if (!parent) continue;
        std::lock_guard lock(parent->mutex);
        if (parent->done) {
            if (parent->error && !failedDependency) failedDependency = parent->error;
            continue;
        }
        node->pending.fetch_add(1, std::memory_order_relaxed);
        parent->dependents.push_back(node);
    }
    if (failedDependency) {
        std::lock_guard lock(node->mutex);
        if (!node->inheritedError) node->inheritedError = failedDependency;
    }
    JobHandle handle = detail::JobAccess::Make(node);
    // Drop the scheduling count; whoever brings `pending` to 0 submits.
    if (node->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) Submit(node);
    return handle;
}

}  // namespace

JobHandle JobHandle::CombineDependencies(std::span<const JobHandle> handles) {
    std::size_t live = 0;
    const JobHandle* only = nullptr;
    for (const JobHandle& handle : handles) {
        if (detail::JobAccess::Node(handle)) {
            ++live;
            only = &handle;
        }
    }
    if (live == 0) return {};
    if (live == 1) return *only;
    return MakeJob(nullptr, handles);
}

JobHandle JobScheduler::Schedule(std::function<void()> work, const JobHandle& dependsOn) {
    if (!work) throw std::invalid_argument("job has no work");
    return MakeJob(std::move(work), std::span<const JobHandle>(&dependsOn, 1));
}

JobHandle JobScheduler::ScheduleParallelFor(int length, int batchSize, std::function<void(int)> body,
                                            const JobHandle& dependsOn) {
    if (!body) throw std::invalid_argument("job has no work");
    if (length < 0) throw std::invalid_argument("length");
    if (batchSize < 1) batchSize = 1;
    int batches = length / batchSize + (length % batchSize != 0 ? 1 : 0);
    auto work = [length, batchSize, batches, body = std::move(body)] {
        tbb::parallel_for(
            tbb::blocked_range<int>(0, batches, 1),
            [&](const tbb::blocked_range<int>& range) {
                for (int batch = range.begin(); batch != range.end(); ++batch) {
                    int first = batch * batchSize;
                    int last = std::min(length, first + batchSize);
                    for (int i = first; i < last; ++i) body(i);
                }
            },
            tbb::simple_partitioner());
    };
    return MakeJob(std::move(work), std::span<const JobHandle>(&dependsOn, 1));
}

int JobScheduler::WorkerCount() { return Arena().max_concurrency(); }

}  // namespace brenmoor::engine

#include "engine/jobs/JobScheduler.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <vector>

#include "engine/jobs/TaskPool.h"

namespace brenmoor::engine {

namespace detail {

struct JobNode;

// One "run me when you finish" link from a job to a job that depends on it.
struct JobEdge {
    std::shared_ptr<JobNode> dependent;
    JobEdge* next = nullptr;
};

// Marks a job's dependent list as closed: the job has finished.
inline JobEdge* const kClosed = reinterpret_cast<JobEdge*>(alignof(JobEdge));

struct JobNode {
    static void Run(void* self);

    JobNode() : task(&JobNode::Run, this) {}

    std::function<void()> work;   // empty for a combined handle
    std::atomic<int> pending{1};  // unfinished dependencies, plus one until scheduling ends
    std::atomic<bool> done{false};
    std::exception_ptr error;            // written before `done`
    std::atomic<bool> inherited{false};  // whether inheritedError has been claimed
    std::exception_ptr inheritedError;   // first failed dependency; written before `pending` drops
    std::atomic<JobEdge*> dependents{nullptr};
    std::shared_ptr<JobNode> self;       // keeps the node alive while the pool holds its task
    std::atomic<bool> submitted{false};  // the hand-over to the pool, as the sanitizer can see it
    PoolTask task;
};

}  // namespace detail

namespace {

using detail::JobEdge;
using detail::JobNode;
using detail::kClosed;

// A finished task's node may only go once its task has fully left the pool,
// which is after Run returns; it waits here until this thread next runs a job
// or next finishes waiting from outside the pool.
thread_local std::vector<std::shared_ptr<JobNode>> retired;
thread_local int jobDepth = 0;

void ReleaseRetired() {
    std::vector<std::shared_ptr<JobNode>> going;
    going.swap(retired);
}

void Submit(const std::shared_ptr<JobNode>& node);

void Inherit(JobNode& node, const std::exception_ptr& error) {
    if (error && !node.inherited.exchange(true, std::memory_order_acq_rel)) node.inheritedError = error;
}

void Finish(JobNode& node, std::exception_ptr error) {
    node.error = std::move(error);
    node.done.store(true, std::memory_order_release);
    JobEdge* edge = node.dependents.exchange(kClosed, std::memory_order_acq_rel);
    while (edge != nullptr) {
        JobEdge* next = edge->next;
        Inherit(*edge->dependent, node.error);
        if (edge->dependent->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) Submit(edge->dependent);
        delete edge;
        edge = next;
    }
}

// Runs the work unless a dependency failed, then releases the dependents.
void Execute(JobNode& node) {
    std::exception_ptr error = node.inherited.load(std::memory_order_acquire) ? node.inheritedError : nullptr;
    if (!error && node.work) {
        try {
            node.work();
        } catch (...) {
            error = std::current_exception();
        }
    }
    node.work = nullptr;  // release what the job captured
    Finish(node, std::move(error));
}

void Submit(const std::shared_ptr<JobNode>& node) {
    if (!node->work) {
        // A combined handle has nothing to run: finish it where its last dependency finished.
        Execute(*node);
        node->task.Drop();
        return;
    }
    node->self = node;
    node->submitted.store(true, std::memory_order_release);
    node->task.Submit();
}

}  // namespace

void JobNode::Run(void* self) {
    auto& node = *static_cast<JobNode*>(self);
    node.submitted.load(std::memory_order_acquire);  // pairs with Submit's release
    ReleaseRetired();
    ++jobDepth;
    Execute(node);
    --jobDepth;
    retired.push_back(std::move(node.self));
}

namespace detail {
struct JobAccess {
    static const std::shared_ptr<JobNode>& Node(const JobHandle& handle) { return handle.m_Node; }
    static JobHandle Make(std::shared_ptr<JobNode> node) { return JobHandle(std::move(node)); }
};
}  // namespace detail

void JobHandle::Complete() const {
    if (!m_Node) return;
    if (!m_Node->done.load(std::memory_order_acquire)) {
        // Runs other jobs (this one's dependencies among them) while it waits.
        m_Node->task.Wait();
        if (jobDepth == 0) ReleaseRetired();
    }
    if (!m_Node->done.load(std::memory_order_acquire)) throw std::logic_error("job wait ended before the job finished");
    if (m_Node->error) std::rethrow_exception(m_Node->error);
}

bool JobHandle::IsCompleted() const { return !m_Node || m_Node->done.load(std::memory_order_acquire); }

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

// Links `node` after `parent`; false when the parent has already finished.
bool LinkAfter(JobNode& parent, const std::shared_ptr<JobNode>& node) {
    auto* edge = new JobEdge{node, parent.dependents.load(std::memory_order_acquire)};
    while (edge->next != kClosed) {
        if (parent.dependents.compare_exchange_weak(edge->next, edge, std::memory_order_acq_rel,
                                                    std::memory_order_acquire)) {
            return true;
        }
    }
    delete edge;
    return false;
}

JobHandle MakeJob(std::function<void()> work, std::span<const JobHandle> dependencies) {
    auto node = std::make_shared<JobNode>();
    node->work = std::move(work);
    for (const JobHandle& dependency : dependencies) {
        const std::shared_ptr<JobNode>& parent = detail::JobAccess::Node(dependency);
        if (!parent) continue;
        node->pending.fetch_add(1, std::memory_order_relaxed);
        if (!LinkAfter(*parent, node)) {
            // Already finished: its error (written before it closed its list) carries over now.
            Inherit(*node, parent->error);
            node->pending.fetch_sub(1, std::memory_order_relaxed);
        }
    }
    JobHandle handle = detail::JobAccess::Make(node);
    // Drop the scheduling count; whoever brings `pending` to 0 submits.
    if (node->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) Submit(node);
    return handle;
}

// The pool hands chunks to threads out of the sanitizer's sight; `ready` and
// `chunksDone` make the hand-over and the join visible.
struct ParallelForBody {
    int length;
    int batchSize;
    const std::function<void(int)>* body;
    std::atomic<bool> ready{false};
    std::atomic<int> chunksDone{0};

    static void Run(void* self, int begin, int end) {
        auto& p = *static_cast<ParallelForBody*>(self);
        p.ready.load(std::memory_order_acquire);
        for (int batch = begin; batch != end; ++batch) {
            int first = batch * p.batchSize;
            int last = std::min(p.length, first + p.batchSize);
            for (int i = first; i < last; ++i) (*p.body)(i);
        }
        p.chunksDone.fetch_add(1, std::memory_order_acq_rel);
    }
};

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
        ParallelForBody run{length, batchSize, &body};
        run.ready.store(true, std::memory_order_release);
        detail::PoolParallelFor(batches, &ParallelForBody::Run, &run);
        run.chunksDone.load(std::memory_order_acquire);
    };
    return MakeJob(std::move(work), std::span<const JobHandle>(&dependsOn, 1));
}

int JobScheduler::WorkerCount() { return detail::PoolConcurrency(); }

}  // namespace brenmoor::engine

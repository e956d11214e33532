#include "engine/jobs/JobScheduler.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "engine/jobs/JobCounts.h"
#include "engine/jobs/TaskPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRENMOOR_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRENMOOR_LEAK_CHECKED 1
#endif
#endif

namespace brenmoor::engine {

namespace detail {

struct JobNode;

// How long the jobs of one kind (the type of their work) take, as a running average: a kind
// that runs shorter than a hand-off to a worker costs is run by whoever schedules it from
// outside the pool. Read and written by every thread without a lock: a stale figure only
// moves a job between inline and the pool.
struct KindTiming {
    std::atomic<const std::type_info*> kind{nullptr};
    std::atomic<std::uint32_t> averageNanoseconds{0};
    std::atomic<std::uint32_t> runs{0};
    std::atomic<std::uint32_t> inlineRuns{0};  // run inline without a record, timed or not
};

// One "run me when you finish" link from a job to a job that depends on it;
// it holds a reference to the dependent. A job's first dependency uses the
// link inside the job itself, further ones (combined handles) allocate.
struct JobEdge {
    JobNode* dependent = nullptr;
    JobEdge* next = nullptr;
    bool allocated = false;
};

// Marks a job's dependent list as closed: the job has finished.
inline JobEdge* const kClosed = reinterpret_cast<JobEdge*>(alignof(JobEdge));

// Counted by its handles, its incoming links and, while the pool holds its
// task, by the pool. A job whose last reference goes is kept for reuse by the
// thread that let it go, task group and all: making and destroying those is
// most of what a small job costs.
struct JobNode {
    static void Run(void* self);

    JobNode() : task(&JobNode::Run, this) {}

    std::atomic<int> references{1};
    JobWork work;                 // empty for a combined handle
    int length = -1;              // a parallel-for's indices; below 0 for a single job
    int batchSize = 1;
    std::atomic<int> pending{1};  // unfinished dependencies, plus one until scheduling ends
    std::atomic<bool> done{false};
    std::exception_ptr error;            // written before `done`
    std::atomic<bool> inherited{false};  // whether inheritedError has been claimed
    std::exception_ptr inheritedError;   // first failed dependency; written before `pending` drops
    std::atomic<JobEdge*> dependents{nullptr};
    JobEdge ownEdge;  // the link for the first dependency
    bool ownEdgeUsed = false;
    std::atomic<bool> submitted{false};  // the hand-over to the pool, as the sanitizer can see it
    // Taken by whoever runs the work: the pool's task, or a thread that waits for the job before
    // the pool has started it (the task then finds it taken and does nothing).
    std::atomic<bool> claimed{false};
    std::atomic<int> sleepers{0};  // threads asleep until `done`
    // What a sleeper sleeps on: `done` is set before the lock is taken to wake them, and read
    // under it before sleeping, so no wake-up is lost.
    std::mutex sleep;
    std::condition_variable woken;
    KindTiming* timing = nullptr;        // none for combined handles
    bool mayRunInline = true;            // false: always handed to the pool
    PoolTask task;
};

}  // namespace detail

namespace {

using detail::JobEdge;
using detail::JobWork;
using detail::JobNode;
using detail::kClosed;
using detail::KindTiming;

// What a thread keeps of the jobs: the jobs it let go, ready for reuse
// (bounded, so a thread that frees many jobs it never schedules does not hoard
// them), and the pool's references to jobs it ran. A finished task's job may
// only go once its task has fully left the pool, which is after Run returns;
// the pool's reference waits until this thread next runs a job or next
// finishes waiting from outside the pool.
constexpr std::size_t kCachedJobs = 256;
struct ThreadJobs {
    std::vector<JobNode*> cached;
    std::vector<JobNode*> retired;
    ~ThreadJobs();
};
thread_local ThreadJobs threadJobs;
thread_local bool threadJobsGone = false;  // handles let go at thread exit free their jobs at once
thread_local int jobDepth = 0;

void AddReference(JobNode& node) { node.references.fetch_add(1, std::memory_order_relaxed); }

// The pool keeps a queued task in memory of its own allocator, which the leak checker does not
// read: a job whose handles have all gone while the pool still holds it (a waiter ran it before
// the pool reached its task, or nobody waits for it) would be reported as leaked should the
// process end then. The leak-checked build lists those jobs where the checker reads them.
#if defined(BRENMOOR_LEAK_CHECKED)
struct PoolHeld {
    std::mutex lock;
    std::unordered_set<JobNode*> nodes;
};
PoolHeld& Held() {
    static auto* held = new PoolHeld;  // never freed: the pool may hold jobs until the process ends
    return *held;
}
void HeldByPool(JobNode* node) {
    const std::lock_guard lock(Held().lock);
    Held().nodes.insert(node);
}
void LeftPool(JobNode* node) {
    const std::lock_guard lock(Held().lock);
    Held().nodes.erase(node);
}
#else
void HeldByPool(JobNode*) {}
void LeftPool(JobNode*) {}
#endif

void Release(JobNode* node) {
    if (node == nullptr || node->references.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    if (threadJobsGone || threadJobs.cached.size() >= kCachedJobs) {
        delete node;
        return;
    }
    node->work.Reset();
    node->error = nullptr;
    node->inheritedError = nullptr;
    threadJobs.cached.push_back(node);
}

ThreadJobs::~ThreadJobs() {
    threadJobsGone = true;
    for (JobNode* node : retired) Release(node);
    for (JobNode* node : cached) delete node;
}

JobNode* NewNode() {
    if (threadJobs.cached.empty()) return new JobNode();
    JobNode* node = threadJobs.cached.back();
    threadJobs.cached.pop_back();
    // Its task has run or been dropped and has left the pool (the pool's
    // reference went only then): reserve it again.
    node->references.store(1, std::memory_order_relaxed);
    node->pending.store(1, std::memory_order_relaxed);
    node->done.store(false, std::memory_order_relaxed);
    node->inherited.store(false, std::memory_order_relaxed);
    node->dependents.store(nullptr, std::memory_order_relaxed);
    node->ownEdgeUsed = false;
    node->submitted.store(false, std::memory_order_relaxed);
    node->claimed.store(false, std::memory_order_relaxed);
    node->timing = nullptr;
    node->mayRunInline = true;
    node->length = -1;
    node->task.Rearm();
    return node;
}

void ReleaseRetired() {
    std::vector<JobNode*>& retired = threadJobs.retired;
    if (retired.empty()) return;
    std::vector<JobNode*> going;
    going.swap(retired);
    for (JobNode* node : going) Release(node);  // may run no job, so nothing is retired meanwhile
    going.clear();
    if (retired.empty()) retired.swap(going);  // keep the room
}

void Submit(JobNode& node);

void Inherit(JobNode& node, const std::exception_ptr& error) {
    if (error && !node.inherited.exchange(true, std::memory_order_acq_rel)) node.inheritedError = error;
}

void Finish(JobNode& node, std::exception_ptr error) {
    node.error = std::move(error);
    // Sequentially consistent with the sleepers' count, so that a thread going to sleep either
    // sees the job done or is seen and woken.
    node.done.store(true, std::memory_order_seq_cst);
    if (node.sleepers.load(std::memory_order_seq_cst) != 0) {
        { const std::lock_guard lock(node.sleep); }
        node.woken.notify_all();
    }
    JobEdge* edge = node.dependents.exchange(kClosed, std::memory_order_acq_rel);
    while (edge != nullptr) {
        // Read before the dependent can go: a link inside it goes with it.
        JobEdge* next = edge->next;
        JobNode* dependent = edge->dependent;
        if (edge->allocated) delete edge;
        Inherit(*dependent, node.error);
        if (dependent->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) Submit(*dependent);
        Release(dependent);
        edge = next;
    }
}

// A kind's figures are trusted after this many runs; below this average it runs inline. A
// hand-off wakes a worker and has the waiting thread join the pool: some microseconds each,
// and the idle workers' spinning besides, which on a busy frame costs more CPU than a job of
// a few tens of microseconds saves in time.
constexpr std::uint32_t kRunsBeforeInline = 16;
constexpr std::uint32_t kInlineBelowNanoseconds = 50000;
// A kind far below that, and a kind never run yet, runs inline at once: it is learnt from its
// first run where it is scheduled rather than handed off untimed (a burst of a new kind would
// all go to the pool before any of it had run), and a figure that grows sends it to the pool.
constexpr std::uint32_t kTinyBelowNanoseconds = kInlineBelowNanoseconds / 10;
constexpr std::size_t kKinds = 128;
KindTiming kindTimings[kKinds];
// Counted apart, so that threads handing jobs to the pool and running them inline do not
// share a line.
alignas(64) std::atomic<std::uint64_t> jobsRanInline{0};
alignas(64) std::atomic<std::uint64_t> jobsHandedToPool{0};

KindTiming* FindTiming(const std::type_info& kind) {
    // Type records lie side by side at aligned addresses, whose low bits are mostly alike: the
    // address is mixed first, so that the kinds spread over every slot rather than a few.
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&kind));
    const std::size_t start = static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 32) % kKinds;
    for (std::size_t probe = 0; probe < kKinds; ++probe) {
        KindTiming& slot = kindTimings[(start + probe) % kKinds];
        const std::type_info* held = slot.kind.load(std::memory_order_acquire);
        if (held == nullptr && slot.kind.compare_exchange_strong(held, &kind, std::memory_order_acq_rel)) return &slot;
        if (held == &kind) return &slot;
    }
    return nullptr;  // the table is full: such kinds always go to the pool
}

void Record(KindTiming& timing, std::int64_t nanoseconds) {
    const auto sample = static_cast<std::uint32_t>(std::clamp<long long>(nanoseconds, 0, 1'000'000'000));
    const std::uint32_t runs = timing.runs.load(std::memory_order_relaxed);
    const std::uint32_t average = timing.averageNanoseconds.load(std::memory_order_relaxed);
    const std::uint64_t next = runs == 0 ? sample : (static_cast<std::uint64_t>(average) * 7 + sample) / 8;
    timing.averageNanoseconds.store(static_cast<std::uint32_t>(next), std::memory_order_relaxed);
    if (runs < kRunsBeforeInline) timing.runs.store(runs + 1, std::memory_order_relaxed);
}

// The pool hands chunks to threads out of the sanitizer's sight; `ready` and
// `chunksDone` make the hand-over and the join visible.
struct ParallelForBody {
    const JobNode* node;
    std::atomic<bool> ready{false};
    std::atomic<int> chunksDone{0};

    static void Run(void* self, int begin, int end) {
        auto& p = *static_cast<ParallelForBody*>(self);
        p.ready.load(std::memory_order_acquire);
        const JobNode& node = *p.node;
        for (int batch = begin; batch != end; ++batch) {
            const int first = batch * node.batchSize;
            const int last = std::min(node.length, first + node.batchSize);
            node.work.run(node.work.job, first, last);
        }
        p.chunksDone.fetch_add(1, std::memory_order_acq_rel);
    }
};

void RunWork(const JobNode& node) {
    const JobWork& work = node.work;
    if (node.length < 0) {
        work.run(work.job, 0, 0);
        return;
    }
    const int batches = node.length / node.batchSize + (node.length % node.batchSize != 0 ? 1 : 0);
    if (batches <= 1 || !detail::InsidePool()) {
        // One batch, or run outside the pool: nothing to spread over it.
        work.run(work.job, 0, node.length);
        return;
    }
    ParallelForBody run{&node};
    run.ready.store(true, std::memory_order_release);
    detail::PoolParallelFor(batches, &ParallelForBody::Run, &run);
    run.chunksDone.load(std::memory_order_acquire);
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs the work unless a dependency failed, then releases the dependents.
void Execute(JobNode& node) {
    std::exception_ptr error = node.inherited.load(std::memory_order_acquire) ? node.inheritedError : nullptr;
    if (!error && node.work) {
        const std::int64_t start = node.timing != nullptr ? Now() : 0;
        try {
            RunWork(node);
        } catch (...) {
            error = std::current_exception();
        }
        if (node.timing != nullptr) Record(*node.timing, Now() - start);
    }
    node.work.Reset();  // release what the job captured
    Finish(node, std::move(error));
}

void Submit(JobNode& node) {
    if (!node.work) {
        // A combined handle has nothing to run: finish it where its last dependency finished.
        Execute(node);
        node.task.Drop();
        return;
    }
    AddReference(node);  // the pool's, given back after the task has left the pool
    HeldByPool(&node);
    jobsHandedToPool.fetch_add(1, std::memory_order_relaxed);
    node.submitted.store(true, std::memory_order_release);
    node.task.Submit();
}

// Runs a job whose work this thread has claimed, as a job of its own.
void RunClaimed(void* self) {
    ++jobDepth;
    Execute(*static_cast<JobNode*>(self));
    --jobDepth;
}

}  // namespace

void JobNode::Run(void* self) {
    auto& node = *static_cast<JobNode*>(self);
    node.submitted.load(std::memory_order_acquire);  // pairs with Submit's release
    ReleaseRetired();
    if (!node.claimed.exchange(true, std::memory_order_acq_rel)) RunClaimed(&node);
    threadJobs.retired.push_back(&node);
    LeftPool(&node);
}

namespace {

// Runs a job handed to the pool that no thread has started yet on the calling thread, which
// is about to wait for it: cheaper than waking a worker for it and joining the pool to wait,
// where the waiting thread might take up some longer task meanwhile. False when the job is
// not ready yet or another thread has it.
bool RunIfUnstarted(JobNode& node) {
    if (!node.submitted.load(std::memory_order_acquire) || node.claimed.load(std::memory_order_relaxed) ||
        node.claimed.exchange(true, std::memory_order_acq_rel)) {
        return false;
    }
    const bool spread = node.length >= 0 && node.length > node.batchSize && !detail::InsidePool();
    if (spread) {
        detail::RunInPool(&RunClaimed, &node);  // its batches over the pool
    } else {
        RunClaimed(&node);
    }
    return true;
}

// Waits for a job another thread is running: it finishes without this thread's help, so the
// thread takes up no other task meanwhile. A short spin covers the common short job.
void WaitUntilDone(JobNode& node) {
    for (int spin = 0; spin < 2000; ++spin) {
        if (node.done.load(std::memory_order_acquire)) return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    node.sleepers.fetch_add(1, std::memory_order_seq_cst);
    {
        std::unique_lock lock(node.sleep);
        node.woken.wait(lock, [&node] { return node.done.load(std::memory_order_seq_cst); });
    }
    node.sleepers.fetch_sub(1, std::memory_order_relaxed);
}

// Returns once the job has finished: runs it here if nobody has started it, waits for it if
// another thread runs it, and otherwise (its dependencies still running, or its batches spread
// over the pool) waits in the pool, as one of the threads that run that work.
void AwaitJob(JobNode& node) {
    if (node.done.load(std::memory_order_acquire) || RunIfUnstarted(node)) return;
    if (node.length > node.batchSize || !node.claimed.load(std::memory_order_acquire)) {
        node.task.Wait();
        if (node.done.load(std::memory_order_acquire)) return;
        // A thread that waited for it may have taken it from the pool's task.
    }
    WaitUntilDone(node);
}

}  // namespace

namespace detail {
struct JobAccess {
    static JobNode* Node(const JobHandle& handle) { return handle.node_; }
    static JobHandle Make(JobNode* node) { return JobHandle(node); }
};
}  // namespace detail

JobHandle::JobHandle(const JobHandle& other) noexcept : node_(other.node_) {
    if (node_ != nullptr) AddReference(*node_);
}

JobHandle& JobHandle::operator=(const JobHandle& other) noexcept {
    if (other.node_ != nullptr) AddReference(*other.node_);
    Release(node_);
    node_ = other.node_;
    return *this;
}

JobHandle& JobHandle::operator=(JobHandle&& other) noexcept {
    if (this != &other) {
        Release(node_);
        node_ = other.node_;
        other.node_ = nullptr;
    }
    return *this;
}

JobHandle::~JobHandle() { Release(node_); }

void JobHandle::Complete() const {
    if (node_ == nullptr) return;
    if (!node_->done.load(std::memory_order_acquire)) {
        AwaitJob(*node_);
        if (jobDepth == 0) ReleaseRetired();
    }
    if (!node_->done.load(std::memory_order_acquire)) throw std::logic_error("job wait ended before the job finished");
    if (node_->error) std::rethrow_exception(node_->error);
}

bool JobHandle::IsCompleted() const { return node_ == nullptr || node_->done.load(std::memory_order_acquire); }

void JobHandle::CompleteAll(std::span<const JobHandle> handles) {
    struct Waiting {
        std::span<const JobHandle> handles;
        std::exception_ptr first;
        static void Run(void* self) {
            auto& waiting = *static_cast<Waiting*>(self);
            for (const JobHandle& handle : waiting.handles) {
                try {
                    handle.Complete();
                } catch (...) {
                    if (!waiting.first) waiting.first = std::current_exception();
                }
            }
        }
    } waiting{handles, nullptr};
    // The jobs nobody has started yet run here first, in their order; the pool's threads take
    // the others meanwhile.
    for (const JobHandle& handle : handles) {
        if (JobNode* node = detail::JobAccess::Node(handle); node != nullptr && !handle.IsCompleted())
            RunIfUnstarted(*node);
    }
    const bool allDone =
        std::all_of(handles.begin(), handles.end(), [](const JobHandle& h) { return h.IsCompleted(); });
    if (allDone) {
        Waiting::Run(&waiting);  // only the errors to collect
    } else {
        // One entry into the pool for all the waits rather than one per handle.
        detail::RunInPool(&Waiting::Run, &waiting);
        if (jobDepth == 0) ReleaseRetired();
    }
    if (waiting.first) std::rethrow_exception(waiting.first);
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
bool LinkAfter(JobNode& parent, JobNode& node) {
    JobEdge* edge;
    if (!node.ownEdgeUsed) {
        node.ownEdgeUsed = true;
        edge = &node.ownEdge;
        edge->allocated = false;
    } else {
        edge = new JobEdge;
        edge->allocated = true;
    }
    edge->dependent = &node;
    edge->next = parent.dependents.load(std::memory_order_acquire);
    AddReference(node);
    while (edge->next != kClosed) {
        if (parent.dependents.compare_exchange_weak(edge->next, edge, std::memory_order_acq_rel,
                                                    std::memory_order_acquire)) {
            return true;
        }
    }
    node.references.fetch_sub(1, std::memory_order_relaxed);  // never the last: the caller holds one
    if (edge->allocated) {
        delete edge;
    } else {
        node.ownEdgeUsed = false;
    }
    return false;
}

bool KnownShort(const KindTiming& timing) {
    const std::uint32_t runs = timing.runs.load(std::memory_order_relaxed);
    const std::uint32_t average = timing.averageNanoseconds.load(std::memory_order_relaxed);
    return (runs >= kRunsBeforeInline && average < kInlineBelowNanoseconds) ||
           average < kTinyBelowNanoseconds;
}

// A ready job of a kind known to be small, scheduled from outside the pool.
bool RunsInline(const JobNode& node) {
    if (node.timing == nullptr || !node.mayRunInline || jobDepth > 0 || detail::InsidePool()) return false;
    if (node.inherited.load(std::memory_order_acquire)) return false;  // the pool path reports it
    return KnownShort(*node.timing);
}

// Links the record after its dependencies, then runs or submits it once they are done.
JobHandle Start(JobNode* node, std::span<const JobHandle> dependencies) {
    JobHandle handle = detail::JobAccess::Make(node);
    for (const JobHandle& dependency : dependencies) {
        JobNode* parent = detail::JobAccess::Node(dependency);
        if (parent == nullptr) continue;
        node->pending.fetch_add(1, std::memory_order_relaxed);
        if (!LinkAfter(*parent, *node)) {
            // Already finished: its error (written before it closed its list) carries over now.
            Inherit(*node, parent->error);
            node->pending.fetch_sub(1, std::memory_order_relaxed);
        }
    }
    // Drop the scheduling count; whoever brings `pending` to 0 submits.
    if (node->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        if (RunsInline(*node)) {
            jobsRanInline.fetch_add(1, std::memory_order_relaxed);
            Execute(*node);
            node->task.Drop();
        } else {
            Submit(*node);
        }
    }
    return handle;
}

}  // namespace

namespace detail {

KindTiming* TimingOf(const std::type_info& kind) { return FindTiming(kind); }

bool InlineRun::Allowed(const KindTiming* kind, const JobHandle& dependsOn) {
    if (kind == nullptr || jobDepth > 0 || !KnownShort(*kind) || detail::InsidePool()) return false;
    const JobNode* parent = JobAccess::Node(dependsOn);
    // A failed dependency is reported by the job's own record.
    return parent == nullptr || (parent->done.load(std::memory_order_acquire) && !parent->error);
}

namespace {
// A kind run inline is already known to be short: one run in this many is timed, which keeps its
// average current, as reading the clock twice costs a good part of a small job.
constexpr std::uint32_t kTimedEvery = 8;
constexpr long long kUntimed = -1;
}  // namespace

InlineRun::InlineRun(KindTiming* kind) : kind_(kind), start_(kUntimed) {
    const std::uint32_t run = kind->inlineRuns.load(std::memory_order_relaxed);
    kind->inlineRuns.store(run + 1, std::memory_order_relaxed);
    if (run % kTimedEvery == 0) start_ = Now();
}

JobHandle InlineRun::Done() {
    if (start_ != kUntimed) Record(*kind_, Now() - start_);
    jobsRanInline.fetch_add(1, std::memory_order_relaxed);
    return {};
}

JobHandle InlineRun::Failed(std::exception_ptr error) {
    if (start_ != kUntimed) Record(*kind_, Now() - start_);
    jobsRanInline.fetch_add(1, std::memory_order_relaxed);
    JobNode* node = NewNode();
    JobHandle handle = JobAccess::Make(node);
    node->pending.store(0, std::memory_order_relaxed);
    node->task.Drop();
    Finish(*node, std::move(error));
    return handle;
}

JobNode* NewJob() { return NewNode(); }

JobWork& WorkOf(JobNode& node) { return node.work; }

void DiscardJob(JobNode* node) noexcept {
    node->task.Drop();
    Release(node);
}

JobHandle StartJob(JobNode* node, KindTiming* kind, int length, int batchSize, const JobHandle& dependsOn,
                   bool mayRunInline) {
    node->timing = kind;
    node->mayRunInline = mayRunInline;
    node->length = length;
    node->batchSize = batchSize;
    return Start(node, std::span<const JobHandle>(&dependsOn, 1));
}

}  // namespace detail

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
    return Start(NewNode(), handles);
}

JobHandle JobScheduler::Schedule(std::function<void()> work, const JobHandle& dependsOn) {
    if (!work) throw std::invalid_argument("job has no work");
    KindTiming* kind = detail::TimingOf(work.target_type());
    return detail::Schedule<detail::RunCallable>(std::move(work), kind, -1, 0, dependsOn);
}

JobHandle JobScheduler::ScheduleParallelFor(int length, int batchSize, std::function<void(int)> body,
                                            const JobHandle& dependsOn) {
    if (!body) throw std::invalid_argument("job has no work");
    batchSize = detail::CheckedBatchSize(length, batchSize);
    // Timed by the kind of its body: a kind whose whole run is shorter than a hand-off runs
    // inline, all its batches on the thread that scheduled it.
    KindTiming* kind = detail::TimingOf(body.target_type());
    return detail::Schedule<detail::RunCallableIndices>(std::move(body), kind, length, batchSize, dependsOn);
}

int JobScheduler::WorkerCount() { return detail::PoolConcurrency(); }

JobCounts ScheduledJobCounts() {
    return JobCounts{jobsRanInline.load(std::memory_order_relaxed), jobsHandedToPool.load(std::memory_order_relaxed)};
}

}  // namespace brenmoor::engine

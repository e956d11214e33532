#pragma once
// Handles of scheduled jobs: wait for completion and chain dependencies.
// Waiting (from the main thread or from inside a job) runs other jobs meanwhile,
// so a job may wait for jobs it scheduled even when every worker is busy.

#include <exception>
#include <memory>
#include <span>

namespace brenmoor::engine {

namespace detail {
struct JobNode;
struct JobAccess;
}  // namespace detail

class JobHandle {
public:
    // A default handle stands for work already done.
    JobHandle() = default;
    JobHandle(const JobHandle& other) noexcept;
    JobHandle(JobHandle&& other) noexcept : node_(other.node_) { other.node_ = nullptr; }
    JobHandle& operator=(const JobHandle& other) noexcept;
    JobHandle& operator=(JobHandle&& other) noexcept;
    ~JobHandle();

    // Returns once the job and everything it depends on has run. Rethrows the
    // error a job raised (or one of its dependencies raised, in which case the
    // job itself did not run).
    void Complete() const;
    bool IsCompleted() const;

    // One handle that completes when all the given ones have.
    static JobHandle CombineDependencies(const JobHandle& a, const JobHandle& b);
    static JobHandle CombineDependencies(const JobHandle& a, const JobHandle& b, const JobHandle& c);
    static JobHandle CombineDependencies(std::span<const JobHandle> handles);

    // Completes every handle of the span.
    static void CompleteAll(std::span<const JobHandle> handles);

private:
    friend struct detail::JobAccess;
    // Takes over one reference to `node`.
    explicit JobHandle(detail::JobNode* node) : node_(node) {}
    detail::JobNode* node_ = nullptr;
};

}  // namespace brenmoor::engine

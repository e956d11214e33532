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
    explicit JobHandle(std::shared_ptr<detail::JobNode> node) : m_Node(std::move(node)) {}
    std::shared_ptr<detail::JobNode> m_Node;
};

}  // namespace brenmoor::engine

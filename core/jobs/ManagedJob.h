#pragma once
// An engine job value that holds one task object; the handle keeps the task alive.
#include <memory>

#include "core/jobs/ITask.h"
#include "engine/jobs/JobHandle.h"

namespace brenmoor {

class ManagedJob {
public:
    ManagedJob() = default;
    explicit ManagedJob(std::shared_ptr<ITask> task) : task_(std::move(task)) {}

    // Runs the task's Execute on the calling thread; std::logic_error "Handle is not
    // allocated" when no task is held.
    void Execute();
    // Runs Execute on a worker thread.
    engine::JobHandle Schedule(const engine::JobHandle& dependsOn = {}) const;
    // Releases the task; nothing happens when none is held.
    void Dispose() { task_.reset(); }
    bool IsAllocated() const { return task_ != nullptr; }

private:
    std::shared_ptr<ITask> task_;
};

}  // namespace brenmoor

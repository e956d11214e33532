#include "core/jobs/ManagedJob.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/jobs/JobScheduler.h"

namespace brenmoor {

void ManagedJob::Execute() {
    if (!task_) throw std::logic_error("Handle is not allocated");
    task_->Execute();
}

engine::JobHandle ManagedJob::Schedule(const engine::JobHandle& dependsOn) const {
    // Timed by the task's own type: a bot's step and a connection's tick cost apart.
    const ITask* task = task_.get();
    return engine::JobScheduler::Schedule(*this, task != nullptr ? typeid(*task) : typeid(ManagedJob), dependsOn);
}

}  // namespace brenmoor

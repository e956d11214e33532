#include "core/jobs/ManagedJob.h"

#include <stdexcept>

#include "engine/jobs/JobScheduler.h"

namespace brenmoor {

void ManagedJob::Execute() {
    if (!task_) throw std::logic_error("Handle is not allocated");
    task_->Execute();
}

engine::JobHandle ManagedJob::Schedule(const engine::JobHandle& dependsOn) const {
    return engine::JobScheduler::Schedule(*this, dependsOn);
}

}  // namespace brenmoor

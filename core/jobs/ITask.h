#pragma once
// A unit of work run on an engine worker thread by a ManagedJob.

namespace brenmoor {

class ITask {
public:
    virtual ~ITask() = default;
    virtual void Execute() = 0;
};

}  // namespace brenmoor

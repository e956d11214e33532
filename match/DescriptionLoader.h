#pragma once
// Placeholder of the description loader: it runs its per-frame routine on the routine host
// while active; there is nothing to load until the description database answers requests.
#include "core/app/ManagerJournal.h"
#include "engine/Routine.h"

namespace brenmoor {

class DescriptionLoader {
public:
    DescriptionLoader();
    ~DescriptionLoader();
    DescriptionLoader(const DescriptionLoader&) = delete;
    DescriptionLoader& operator=(const DescriptionLoader&) = delete;

    bool isActive() const { return active_; }
    bool isRunning() const { return static_cast<bool>(routine_) && routine_.IsRunning(); }
    void Destroy();

private:
    engine::Routine Run();
    engine::RoutineHandle routine_;
    bool active_ = true;

    ManagerJournal::Entry journal_{"DescriptionLoader"};
};

}  // namespace brenmoor

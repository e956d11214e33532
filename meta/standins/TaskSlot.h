#pragma once
// Stand-in of a task-board slot, as the match's offline task counting reads it: whether it
// holds a task, the task's description id, and whether a game event moves the task on now.
// The task board itself arrives with the economy's tasks.
#include <cstdint>

#include "core/events/IGameEventMessage.h"
#include "core/time/DateTime.h"
#include "data/items/TaskProgress.h"
#include "data/items/TypedMessageBases.h"

namespace brenmoor {

class TaskSlot {
public:
    virtual ~TaskSlot() = default;
    // The slot's task, or none for a free slot.
    const TaskDescription* taskDescription = nullptr;

    bool IsFree() const { return taskDescription == nullptr; }
    std::int32_t taskDescriptionId() const { return taskDescription != nullptr ? taskDescription->id : 0; }
    // True when the slot's task is available now, below its target and accepts the message.
    virtual bool CanTaskProgress(const DateTime& nowUtc, const IGameEventMessage& message) const {
        (void)nowUtc;
        return taskDescription != nullptr && taskDescription->CanProgress(message);
    }
};

}  // namespace brenmoor

#pragma once
// Calls an action after a delay and then at a fixed interval of game time, for as long as the
// owning component lives and its object stays active (the routine stops with it). Each call
// is due `interval` after the previous due time, counted from the start, so the phase never
// drifts; at most one call is made per frame. A delay of 0 or less calls at once, inside
// Start; an interval of 0 or less calls once per frame.

#include <functional>

#include "engine/Routine.h"

namespace brenmoor::engine {

class Component;

class RepeatingTimer {
public:
    static RoutineHandle Start(Component& owner, float delay, float interval, std::function<void()> action);
};

}  // namespace brenmoor::engine

#pragma once
// Callbacks after a fixed or random wait, and stopping a routine through its handle.
#include <functional>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class Component;
}

struct CoroutineUtils {
    // Waits `seconds` of game time, then calls the callback when one was given.
    static engine::Routine WaitForSecondsAndCallback(float seconds, std::function<void()> callback);
    // A duration drawn uniformly between the bounds (both included) from the shared random
    // source; the wait runs on the routine host. An empty handle when there is no host.
    static engine::RoutineHandle WaitForRandomDurationAndCallback(float minDuration, float maxDuration,
                                                                  std::function<void()> callback);
    // Stops the routine on the host and clears the handle, when the host still exists and the
    // handle is set; otherwise nothing.
    static void StopCoroutineAndSetToNull(const engine::WeakRef<engine::Component>& host,
                                          engine::RoutineHandle& routine);
};

}  // namespace brenmoor

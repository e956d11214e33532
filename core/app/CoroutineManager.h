#pragma once
// The hidden component on which plain objects (managers, services, caches) run their
// waiting routines. Created on first use; after shutdown nothing runs and nothing is
// created again.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace brenmoor {

class CoroutineManager final : public engine::Component {
public:
    // The host, created on first use; none after shutdown.
    static CoroutineManager* instance();
    static CoroutineManager* GetInstance() { return instance(); }

    // Runs the routine on the host; an empty handle when there is no host.
    static engine::RoutineHandle StartCoroutine(engine::Routine routine);
    static void StopCoroutine(const engine::RoutineHandle& handle);
    // Stops the referenced routine when set and clears the reference.
    static void StopCoroutineAndSetToNull(engine::RoutineHandle& handle);

    // Called by the load-time hook at process start.
    static void ClearDestroyed() { destroyed = false; }
    static bool IsDestroyed() { return destroyed; }

    void OnDestroy() override;

private:
    static CoroutineManager* _instance;
    static bool destroyed;
};

}  // namespace brenmoor

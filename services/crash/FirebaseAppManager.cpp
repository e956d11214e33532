#include "services/crash/FirebaseAppManager.h"

#include "core/app/ThreadDispatcher.h"

namespace brenmoor {

void FirebaseAppManager::Initialize() {
    ThreadDispatcher::DispatchOnMainThread([this, alive = alive_] {
        if (*alive) InitializationFinished.Invoke(false);
    });
}

}  // namespace brenmoor

#pragma once
// Starts crash reporting at the very beginning of the main controller's start-up: asks the
// crash-reporting platform to check its dependencies and, back on the main thread, takes the
// platform as the application when they are available, lets the breadcrumb log write (or
// leaves it holding its capped queues) and raises InitializationFinished either way.
#include <memory>

#include "engine/Event.h"

namespace brenmoor {

class CrashReporterPlatform;

class FirebaseAppManager {
public:
    FirebaseAppManager() = default;
    ~FirebaseAppManager() { *alive_ = false; }
    FirebaseAppManager(const FirebaseAppManager&) = delete;
    FirebaseAppManager& operator=(const FirebaseAppManager&) = delete;

    engine::Event<bool> InitializationFinished;
    void Initialize();
    bool isInitialized() const { return app != nullptr; }
    CrashReporterPlatform* app = nullptr;

private:
    // The check may answer after this manager was replaced.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor

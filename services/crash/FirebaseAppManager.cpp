#include "services/crash/FirebaseAppManager.h"

#include "core/app/ThreadDispatcher.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "services/crash/CrashReporterPlatform.h"

namespace brenmoor {

void FirebaseAppManager::Initialize() {
    CrashReporterPlatform& platform = CrashReporterPlatform::Instance();
    platform.CheckAndFixDependenciesAsync([this, alive = alive_, &platform](CrashReporterDependencyStatus status) {
        ThreadDispatcher::DispatchOnMainThread([this, alive, &platform, status] {
            if (!*alive) return;
            app = status == CrashReporterDependencyStatus::Available ? &platform : nullptr;
            if (app != nullptr) CrashlyticsLogger::SetReporter(app);
            CrashlyticsLogger::SetEnabled(app != nullptr);
            InitializationFinished.Invoke(app != nullptr);
        });
    });
}

}  // namespace brenmoor

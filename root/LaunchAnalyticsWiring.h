#pragma once
// What records how the player arrives and how the run goes, with its real collaborators: the
// crash-report metadata component of the run, fed from this main controller's account, ad
// manager, analytics relay and build information.
#include "engine/Object.h"

namespace brenmoor {

class CrashReportsManager;
class MainController;

class LaunchAnalyticsWiring {
public:
    explicit LaunchAnalyticsWiring(MainController& mainController);
    ~LaunchAnalyticsWiring();
    LaunchAnalyticsWiring(const LaunchAnalyticsWiring&) = delete;
    LaunchAnalyticsWiring& operator=(const LaunchAnalyticsWiring&) = delete;

    // None once its scene object is gone.
    CrashReportsManager* crashReportsManager() const { return crashReports_.Get(); }
    void Destroy();

private:
    MainController& mc_;
    engine::WeakRef<CrashReportsManager> crashReports_;
};

}  // namespace brenmoor

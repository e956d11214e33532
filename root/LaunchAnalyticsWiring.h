#pragma once
// What records how the player arrives and how the run goes, with its real collaborators: the
// crash-report metadata component of the run, fed from this main controller's account, ad
// manager, analytics relay and build information; the load-time and attribute-snapshot
// component; the account link, switch and restore events from the account manager; and the
// Play Games statistics of this run.
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"

namespace brenmoor {

class AppLaunchAnalyticsManager;
class CrashReportsManager;
class GameStatsObserver;
class MainController;

class LaunchAnalyticsWiring {
public:
    explicit LaunchAnalyticsWiring(MainController& mainController);
    ~LaunchAnalyticsWiring();
    LaunchAnalyticsWiring(const LaunchAnalyticsWiring&) = delete;
    LaunchAnalyticsWiring& operator=(const LaunchAnalyticsWiring&) = delete;

    // None once its scene object is gone.
    CrashReportsManager* crashReportsManager() const { return crashReports_.Get(); }
    AppLaunchAnalyticsManager* appLaunchAnalyticsManager() const { return appLaunch_.Get(); }
    GameStatsObserver* gameStatsObserver() const { return gameStats_.Get(); }
    void Destroy();

private:
    void SubscribeAccountEvents();

    MainController& mc_;
    engine::WeakRef<CrashReportsManager> crashReports_;
    engine::WeakRef<AppLaunchAnalyticsManager> appLaunch_;
    engine::WeakRef<GameStatsObserver> gameStats_;
    std::vector<engine::Subscription> accountEvents_;
};

}  // namespace brenmoor

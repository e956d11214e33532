/*
 * Connects one run's main controller to the components that record launches, crashes and play
 * statistics, and forwards account events to the account analytics. The crash-report and
 * app-launch components are found or created and then attached to the run, while the statistics
 * observer is made anew for each wiring. The wiring keeps weak references to all three, since
 * their scene objects own them. Destroy undoes the connections and must run while the controller
 * still exists.
 */
#include "root/LaunchAnalyticsWiring.h"

#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "root/AppLaunchAnalyticsManager.h"
#include "root/AppLauncher.h"
#include "root/GameStatsObserver.h"
#include "root/MainController.h"
#include "services/analytics/AccountAnalyticsManager.h"
#include "services/analytics/AnalyticsSuite.h"
#include "social/AccountManager.h"
#include "social/ISocialPlatformManager.h"
#include "services/crash/CrashReportsManager.h"

namespace brenmoor {
namespace {

// The component outlives restarts: each run's wiring hands it that run's managers (and takes
// them back when the run ends).
CrashReportsManager::Sources CrashReportSources(MainController& mc) {
    // The lambdas hold the controller by reference and read its members when asked, so a local
    // user or ad manager created after the attaching is still found. They must not be called once
    // the controller is gone, which is why Destroy detaches.
    CrashReportsManager::Sources sources;
    sources.foregroundSeconds = [] { return AppLauncher::gameTime(); };
    sources.isFirstLaunch = AppLauncher::isFirstLaunch;
    sources.localUser = [&mc]() -> BrenmoorLocalUser* { return mc.localUser.get(); };
    sources.adManager = [&mc]() -> AdManager* { return mc.adManager.get(); };
    sources.analyticsPlatform = []() -> const IAnalyticsPlatform* {
        AnalyticsSuite* suite = AppLauncher::analyticsSuite();
        // Covers both a missing suite and one without platforms, since front() on an empty list is
        // undefined. With several platforms the first one is reported.
        if (suite == nullptr || suite->GetPlatforms().empty()) return nullptr;
        return suite->GetPlatforms().front().get();
    };
    sources.buildInfoProvider = [&mc]() -> ICrashReportMetadataProvider* { return mc.buildInformation(); };
    return sources;
}

}  // namespace

LaunchAnalyticsWiring::LaunchAnalyticsWiring(MainController& mainController) : mc_(mainController) {
    CrashReportsManager* crashReports = CrashReportsManager::instance();
    // An instance left by an earlier run is reused, so a restart attaches it again and does not
    // add a second component.
    if (crashReports == nullptr) {
        engine::GameObject* holder = engine::GameObject::Create("CrashReportsManager");
        crashReports = holder->AddComponent<CrashReportsManager>();
    }
    crashReports_ = engine::WeakRef<CrashReportsManager>(crashReports);
    crashReports->Attach(mc_, CrashReportSources(mc_));

    AppLaunchAnalyticsManager* appLaunch = AppLaunchAnalyticsManager::instance();
    if (appLaunch == nullptr) {
        engine::GameObject* holder = engine::GameObject::Create("AppLaunchAnalyticsManager");
        appLaunch = holder->AddComponent<AppLaunchAnalyticsManager>();
    }
    appLaunch_ = engine::WeakRef<AppLaunchAnalyticsManager>(appLaunch);
    appLaunch->Attach(mc_);
    SubscribeAccountEvents();

    // Unlike the two components above, this observer belongs to one wiring. It is kept across
    // scene loads, and Destroy removes its whole scene object.
    engine::GameObject* stats = engine::GameObject::Create("GameStatsObserver");
    engine::DontDestroyOnLoad(stats);
    gameStats_ = engine::WeakRef<GameStatsObserver>(stats->AddComponent<GameStatsObserver>());
    gameStats_.Get()->Attach(mc_);
}

LaunchAnalyticsWiring::~LaunchAnalyticsWiring() { Destroy(); }

void LaunchAnalyticsWiring::SubscribeAccountEvents() {
    // Dropping the old handles first keeps an event from being reported twice if this is called
    // again.
    accountEvents_.clear();
    IAccountManager* accounts = mc_.accountManager.get();
    // Without an account manager the other recorders still work; only the account events go
    // unreported.
    if (accounts == nullptr) return;
    MainController& mc = mc_;
    accountEvents_.push_back(accounts->AuthenticatedWithSocialPlatformEvent.Subscribe(
        [&mc](LocalUser* user, const LoginNodePtr& login) {
            // The analytics manager is looked up when the event arrives, so it may be created
            // after this subscription or be missing. An event without a login node is ignored,
            // because the node is dereferenced below.
            if (AccountAnalyticsManager* analytics = mc.accountAnalytics(); analytics != nullptr && login)
                analytics->TrySendRestoreEvent(user, *login);
        }));
    accountEvents_.push_back(accounts->SwitchAccountEvent.Subscribe(
        [&mc](const LoginNodePtr& login, const SwitchAccountResultNode& result, bool isBackedUp) {
            if (AccountAnalyticsManager* analytics = mc.accountAnalytics(); analytics != nullptr && login)
                analytics->SwitchedAccount(*login, result, isBackedUp);
        }));
    accountEvents_.push_back(accounts->LinkedWithSocialPlatformEvent.Subscribe([&mc, accounts](const LoginNodePtr&) {
        AccountAnalyticsManager* analytics = mc.accountAnalytics();
        if (analytics == nullptr) return;
        // Reports the state of the platforms at the time of the event, not just the one newly
        // linked. A platform without an analytics parameter is left out: of three platforms where
        // one has none, two are reported.
        std::vector<AccountAnalyticsManager::PlatformLinkState> platforms;
        for (ISocialPlatformManager* platform : accounts->socialPlatforms())
            if (std::optional<std::string> parameter = platform->analyticsEventParameter())
                platforms.push_back({*parameter, platform->isAuthenticated()});
        analytics->LinkedWithSocialPlatform(platforms);
    }));
}

void LaunchAnalyticsWiring::Destroy() {
    // Goes first so that no account event is forwarded while the rest is taken down.
    accountEvents_.clear();
    // The main controller is the same object in the next run, whose wiring is made before this
    // one is dropped: detaching a second time would take that run's subscriptions away.
    if (CrashReportsManager* crashReports = crashReports_.Get()) crashReports->Detach(mc_);
    // Emptying each reference after use makes a second Destroy do nothing, so an explicit call
    // followed by the destructor is harmless.
    crashReports_ = engine::WeakRef<CrashReportsManager>();
    if (AppLaunchAnalyticsManager* appLaunch = appLaunch_.Get()) appLaunch->Detach(mc_);
    appLaunch_ = engine::WeakRef<AppLaunchAnalyticsManager>();
    if (GameStatsObserver* stats = gameStats_.Get()) engine::DestroyImmediate(&stats->gameObject());
    gameStats_ = engine::WeakRef<GameStatsObserver>();
}

}  // namespace brenmoor

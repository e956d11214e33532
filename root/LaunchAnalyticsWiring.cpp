#include "root/LaunchAnalyticsWiring.h"

#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "root/AppLaunchAnalyticsManager.h"
#include "root/AppLauncher.h"
#include "root/MainController.h"
#include "services/analytics/AccountAnalyticsManager.h"
#include "services/analytics/AnalyticsSuite.h"
#include "social/AccountManager.h"
#include "social/ISocialPlatformManager.h"
#include "services/crash/CrashReportsManager.h"

namespace brenmoor {
namespace {

// The component outlives restarts; it reaches the managers of whichever main controller runs.
CrashReportsManager::Sources CrashReportSources() {
    CrashReportsManager::Sources sources;
    sources.foregroundSeconds = [] { return AppLauncher::gameTime(); };
    sources.isFirstLaunch = AppLauncher::isFirstLaunch;
    sources.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    sources.adManager = []() -> AdManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->adManager.get() : nullptr;
    };
    sources.analyticsPlatform = []() -> const IAnalyticsPlatform* {
        AnalyticsSuite* suite = AppLauncher::analyticsSuite();
        if (suite == nullptr || suite->GetPlatforms().empty()) return nullptr;
        return suite->GetPlatforms().front().get();
    };
    sources.buildInfoProvider = []() -> ICrashReportMetadataProvider* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->buildInformation() : nullptr;
    };
    return sources;
}

}  // namespace

LaunchAnalyticsWiring::LaunchAnalyticsWiring(MainController& mainController) : mc_(mainController) {
    CrashReportsManager* crashReports = CrashReportsManager::instance();
    if (crashReports == nullptr) {
        engine::GameObject* holder = engine::GameObject::Create("CrashReportsManager");
        crashReports = holder->AddComponent<CrashReportsManager>();
    }
    crashReports_ = engine::WeakRef<CrashReportsManager>(crashReports);
    crashReports->Attach(mc_, CrashReportSources());

    AppLaunchAnalyticsManager* appLaunch = AppLaunchAnalyticsManager::instance();
    if (appLaunch == nullptr) {
        engine::GameObject* holder = engine::GameObject::Create("AppLaunchAnalyticsManager");
        appLaunch = holder->AddComponent<AppLaunchAnalyticsManager>();
    }
    appLaunch_ = engine::WeakRef<AppLaunchAnalyticsManager>(appLaunch);
    appLaunch->Attach(mc_);
    SubscribeAccountEvents();
}

LaunchAnalyticsWiring::~LaunchAnalyticsWiring() { Destroy(); }

void LaunchAnalyticsWiring::SubscribeAccountEvents() {
    accountEvents_.clear();
    IAccountManager* accounts = mc_.accountManager.get();
    if (accounts == nullptr) return;
    MainController& mc = mc_;
    accountEvents_.push_back(accounts->AuthenticatedWithSocialPlatformEvent.Subscribe(
        [&mc](LocalUser* user, const LoginNodePtr& login) {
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
        std::vector<AccountAnalyticsManager::PlatformLinkState> platforms;
        for (ISocialPlatformManager* platform : accounts->socialPlatforms())
            if (std::optional<std::string> parameter = platform->analyticsEventParameter())
                platforms.push_back({*parameter, platform->isAuthenticated()});
        analytics->LinkedWithSocialPlatform(platforms);
    }));
}

void LaunchAnalyticsWiring::Destroy() {
    accountEvents_.clear();
    if (CrashReportsManager* crashReports = crashReports_.Get()) crashReports->Detach(mc_);
    if (AppLaunchAnalyticsManager* appLaunch = appLaunch_.Get()) appLaunch->Detach(mc_);
}

}  // namespace brenmoor

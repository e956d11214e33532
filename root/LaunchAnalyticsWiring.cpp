#include "root/LaunchAnalyticsWiring.h"

#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "root/AppLauncher.h"
#include "root/MainController.h"
#include "services/analytics/AnalyticsSuite.h"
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
}

LaunchAnalyticsWiring::~LaunchAnalyticsWiring() { Destroy(); }

void LaunchAnalyticsWiring::Destroy() {
    if (CrashReportsManager* crashReports = crashReports_.Get()) crashReports->Detach(mc_);
}

}  // namespace brenmoor

// Launch analytics in the running program on the offline backend: the crash-report metadata
// refreshed once a second from the run's account, scene, ads, analytics session and build.
#include <gtest/gtest.h>

#include <string>

#include "root/LaunchAnalyticsWiring.h"
#include "services/ads/AdManager.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/crash/CrashReporterPlatform.h"
#include "services/crash/CrashReportsManager.h"
#include "integration/StartupFixture.h"

namespace brenmoor::testing {
namespace launch_analytics {
namespace {

struct LaunchAnalyticsStartup : Startup {
    LaunchAnalyticsStartup() {
        BackendStandIn::Set(nullptr);
        CrashReporterPlatform::Instance().Clear();
        CrashReportUserMetadata::Instance().Clear();
    }
    ~LaunchAnalyticsStartup() override {
        CrashReporterPlatform::Instance().Clear();
        CrashReportUserMetadata::Instance().Clear();
    }
    static std::string Key(const char* key) {
        auto keys = CrashReporterPlatform::Instance().customKeys();
        auto it = keys.find(key);
        return it == keys.end() ? std::string("<absent>") : it->second;
    }
    // Runs a little over one refresh interval.
    void Refresh() {
        for (int i = 0; i < 40; ++i) Frame();
    }
};

TEST_F(LaunchAnalyticsStartup, CrashKeysFollowTheAccountTheSceneTheAdsAndTheAnalyticsSession) {
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->launchAnalyticsWiring, nullptr);
    CrashReportsManager* crash = mc->launchAnalyticsWiring->crashReportsManager();
    ASSERT_NE(crash, nullptr);
    EXPECT_EQ(CrashReportsManager::instance(), crash);
    EXPECT_TRUE(crash->isRefreshing());
    Refresh();

    EXPECT_EQ(Key("userId"), mc->localUser->userId);
    EXPECT_EQ(Key("analyticsId"), mc->localUser->analyticsId);
    EXPECT_EQ(Key("userLevel"), std::to_string(mc->localUser->GetLevel()));
    EXPECT_EQ(Key("currentScene"), "MainMenu");
    EXPECT_EQ(Key("activeAdType"), "None");
    EXPECT_EQ(Key("buildId"), mc->buildInformation()->buildId());
    EXPECT_EQ(Key("firstLaunch"), AppLauncher::isFirstLaunch ? "true" : "false");
    EXPECT_NE(Key("gameTime"), "<absent>");
    EXPECT_EQ(CrashReportUserMetadata::Instance().Get("userId"), Key("userId")) << "the handler's metadata too";
    const std::string session = Key("sessionId");
    EXPECT_NE(session, "Unknown");
    EXPECT_EQ(session, AppLauncher::analyticsSuite()->GetPlatforms().front()->sessionId());

    // An ad plays, then ends unfinished: the type goes back to "None".
    mc->adManager->AdStartedEvent.Invoke(AdTypeCategory::Rewarded);
    Refresh();
    EXPECT_EQ(Key("activeAdType"), "Rewarded");
    mc->adManager->AdViewedEvent.Invoke(AdTypeCategory::Rewarded, false);
    Refresh();
    EXPECT_EQ(Key("activeAdType"), "None");

    // A stopped relay (a sandbox account) has no session.
    AppLauncher::analyticsSuite()->Stop();
    Refresh();
    EXPECT_EQ(Key("sessionId"), "Unknown");
}

TEST_F(LaunchAnalyticsStartup, ARestartKeepsOneCrashReportsComponentAndItsRefresh) {
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    CrashReportsManager* first = CrashReportsManager::instance();
    ASSERT_NE(first, nullptr);
    AppLauncher::instance()->RestartApp();
    ASSERT_TRUE(RunUntil(AtMainMenu, 400));
    EXPECT_EQ(CrashReportsManager::instance(), first);
    EXPECT_EQ(MainController::instance->launchAnalyticsWiring->crashReportsManager(), first);
    // The new run's ad manager is the one listened to.
    MainController::instance->adManager->AdStartedEvent.Invoke(AdTypeCategory::Interstitial);
    Refresh();
    EXPECT_EQ(Key("activeAdType"), "Interstitial");
}

}  // namespace
}  // namespace launch_analytics
}  // namespace brenmoor::testing

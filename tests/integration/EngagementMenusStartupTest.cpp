/*
 * Launches the program to its main menu and checks that the engagement menus work from there. It
 * first looks up each menu's template, then opens and quits a video, reading the requested page
 * from the platform runtime's call record. Last it opens the consent menu through the installed
 * opener and completes it, counting the callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Templates.h"
#include "engine/platform/PlatformRuntime.h"
#include "integration/StartupFixture.h"
#include "menus/ads/AdPrivacyMenus.h"
#include "menus/rateapp/RateAppMenus.h"
#include "menus/video/FullscreenYoutubePlayer.h"
#include "root/AppLauncher.h"
#include "root/MainController.h"
#include "services/ads/AdPrivacyManager.h"

using namespace brenmoor;
using Startup = brenmoor::testing::Startup;

// The running program carries the rate-the-app, video and consent menus.
TEST_F(Startup, TheEngagementMenusAreReachableFromTheMainMenu) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    for (const char* address : {RateAppMenu::PREFAB_PATH, RateAppPositiveMenu::PREFAB_PATH,
                                RateAppNegativeMenu::PREFAB_PATH, FullscreenYoutubePlayer::PREFAB_NAME,
                                AdPrivacyConsentMenu::PREFAB, FakeAdView::PREFAB})
        EXPECT_TRUE(engine::Templates::Get().Contains(address)) << address;

    // Calls recorded during the launch are dropped, so the last page below can only come from this
    // Open.
    engine::PlatformRuntime::Get().ClearCalls();
    YoutubePlayerUtils::Open("abc-123");
    ASSERT_NE(YoutubePlayerUtils::player, nullptr);
    const std::vector<std::string>& pages = engine::PlatformRuntime::Get().videoPages();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back(), "https://www.youtube.com/watch?v=abc-123&cc_load_policy=1&hl=en");
    // No frame runs before the next check, so a zero delay has to clear the player within the
    // call.
    YoutubePlayerUtils::player->Quit(0.0f);
    EXPECT_EQ(YoutubePlayerUtils::player, nullptr);

    // The consent menu opens through the launcher's manager and the opener the root installs.
    auto* manager = dynamic_cast<AdPrivacyManager*>(AppLauncher::adPrivacyManager());
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(AdPrivacyManager::consentMenuOpener());
    int callbacks = 0;
    // The menu must be on top as soon as the opener returns, since no frame is run in between.
    AdPrivacyManager::consentMenuOpener()(*manager, false, [&callbacks] { ++callbacks; });
    auto* menu = dynamic_cast<AdPrivacyConsentMenu*>(MenuBase::topMenu());
    ASSERT_NE(menu, nullptr);
    menu->Complete(false);
    EXPECT_EQ(callbacks, 1);
}

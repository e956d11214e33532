// The news feed and the local notifications in the running program, on the offline backend:
// the cached news without hosts, the news menu opening by itself after the final tutorial,
// reminders scheduled at a background on our platform layer, and a launch notification
// handled once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/app/GameActionQueue.h"
#include "core/localization/ILocalization.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/QueuedChests.h"
#include "engine/platform/PlatformRuntime.h"
#include "integration/StartupFixture.h"
#include "menus/news/NewsMenu.h"
#include "root/MainController.h"
#include "services/news/NewsManager.h"
#include "services/news/NewsService.h"
#include "services/notificationplatform/LocalNotificationPlatform.h"
#include "services/notifications/NotificationManager.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "services/analytics/AnalyticsUtils.h"
#include "support/GlWindow.h"
#include "support/StoredPicture.h"

using namespace brenmoor;
using Startup = brenmoor::testing::Startup;

namespace news_notifications_test {
namespace {

constexpr const char* kCachedNews = R"({"nodes":[)"
    R"({"id":21,"type":3,"autoShow":true,"content":{"captions":[{"key":"title","placement":{"alignment":0,"anchor":{"x":0,"y":0.5,"width":1,"height":0.5}}},)"
    R"({"key":"body","placement":{"alignment":3,"anchor":{"x":0,"y":0,"width":1,"height":0.5}}}],)"
    R"("buttons":[{"key":"more","link":{"url":"https://news.example/more"},"placement":{"anchor":{"x":0.7,"y":0.1,"width":0,"height":0}}}]},)"
    R"("localization":[{"language":10,"values":[{"name":"title","value":"A new arena"},)"
    R"({"name":"body","value":"Play the new arena this week."},{"name":"more","value":"More"}]}]},)"
    R"({"id":20,"type":0,"content":{"captions":[{"key":"title"}]},)"
    R"("localization":[{"language":10,"values":[{"name":"title","value":"Welcome"}]}]}]})";

class NewsStartup : public Startup {
protected:
    NewsStartup() {
        ForgetNews();
        LocalNotificationPlatform::Reset();
    }
    ~NewsStartup() override {
        ForgetNews();
        LocalNotificationPlatform::Reset();
    }
    // The service lives for the process: each test starts it from nothing and leaves nothing
    // for the next program start in this process.
    static void ForgetNews() {
        NewsService& service = NewsService::instance();
        service.TryCancel();
        service.news.reset();
        service.hash = {};
        service.remoteHash = {};
    }
    void WriteCache(const std::string& text) { std::ofstream(dataDir / "news.json", std::ios::binary) << text; }
    static NewsMenu* OpenNewsMenu() { return dynamic_cast<NewsMenu*>(MenuBase::FindOpen(NewsMenu::PREFAB)); }
};

TEST_F(NewsStartup, CachedNewsIsShownWithoutHostsAndTheMenuOpensByItselfAfterTheFinalTutorial) {
    WriteCache(kCachedNews);
    Launch();
    ASSERT_TRUE(RunUntil([] { return OpenNewsMenu() != nullptr; }, 300)) << "the unread autoShow item opens the menu";
    EXPECT_EQ(NewsService::instance().requestCount(), 0) << "no host is configured: nothing is fetched";
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->newsManager, nullptr);
    ASSERT_NE(mc->newsManager->news(), nullptr);
    ASSERT_EQ(mc->newsManager->news()->size(), 2u);
    EXPECT_EQ(mc->newsManager->news()->front().id, 21) << "undated items in descending id order";

    NewsMenu* menu = OpenNewsMenu();
    ASSERT_NE(menu->gameAction, nullptr) << "opened through the queue";
    Frame();  // the pages are built when the menu starts, and read after a frame on screen
    ASSERT_EQ(menu->entries().size(), 2u);
    Frame();
    EXPECT_EQ(mc->newsManager->newNewsCount(), 0) << "shown pages count as read";
    EXPECT_EQ(Prefs::GetString(PrefName::NewsState).value_or(""), R"({"read":[21,20]})");
    // The main menu's news button stays, its unread indicator gone.
    std::vector<NewsMenuButton*> newsButtons = engine::FindObjectsOfType<NewsMenuButton>(true);
    ASSERT_EQ(newsButtons.size(), 1u);
    EXPECT_TRUE(newsButtons[0]->gameObject().activeSelf());
    ASSERT_NE(newsButtons[0]->indicator, nullptr);
    EXPECT_FALSE(newsButtons[0]->indicator->activeSelf());

    // The button's page opens through the platform layer.
    engine::PlatformRuntime::Get().ClearCalls();
    auto* button = menu->entries()[0]->buttonsContainer->gameObject().GetComponentInChildren<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
    ASSERT_FALSE(engine::PlatformRuntime::Get().openedLinks().empty());
    EXPECT_EQ(engine::PlatformRuntime::Get().openedLinks().back(), "https://news.example/more");

    // Closing ends the action: the queue goes on and the main menu is back.
    menu->OnBackClick();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    EXPECT_EQ(OpenNewsMenu(), nullptr);
}

TEST_F(NewsStartup, ABackgroundSchedulesRemindersOnThePlatformAndALaunchNotificationIsHandledOnce) {
    InstallDatabase(R"({"id": 99001, "path": "Items/Chests/TestQueuedChest", "typeName": "QueuedChestItemDescription"})",
                    R"("Items/Chests/TestQueuedChest": {"id": 99001, "isPersisted": false, "unlockDuration": 60})");
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    // Without news the main menu's news button hides itself.
    std::vector<NewsMenuButton*> newsButtons = engine::FindObjectsOfType<NewsMenuButton>(true);
    ASSERT_EQ(newsButtons.size(), 1u);
    EXPECT_FALSE(newsButtons[0]->gameObject().activeSelf());
    MainController* mc = MainController::instance;
    BrenmoorLocalUser& user = *mc->localUser;
    auto* settings = user.FindItem<UserSettingsItem>();
    ASSERT_NE(settings, nullptr);
    settings->notification = 15;
    const auto* chest = DescriptionDatabase::instance().FindDescription<QueuedChestItemDescription>(99001);
    ASSERT_NE(chest, nullptr);
    user.AddItem(*chest, 1);

    LocalNotificationPlatform& platform = LocalNotificationPlatform::Get();
    engine.RaisePause(true);
    engine.RaiseQuit();
    // Beside the shipped week's closing reminder, the chest's, scheduled once.
    const std::string weekEnds = mc->localization->Get("TrophyChallengeEndsSoonNotification");
    auto chestReminders = [&] {
        std::vector<SentPlatformNotification> found;
        for (const SentPlatformNotification& n : platform.scheduled())
            if (n.notification.text != weekEnds) found.push_back(n);
        return found;
    };
    ASSERT_EQ(chestReminders().size(), 1u) << "background then quit schedules once";
    const SentPlatformNotification sent = chestReminders().front();
    EXPECT_EQ(sent.channelId, "Tandrill_DefaultChannel");
    EXPECT_EQ(sent.notification.smallIcon, "small_icon_notification");
    EXPECT_EQ(sent.notification.text, mc->localization->Get("UnlockChestNotification"));
    EXPECT_NE(sent.notification.text, "UnlockChestNotification") << "the reminder has its text";
    engine.RaisePause(false);
    EXPECT_TRUE(platform.scheduled().empty()) << "returning clears them";
    engine.RaisePause(true);
    EXPECT_EQ(chestReminders().size(), 1u) << "the still locked chest is announced again";
    engine.RaisePause(false);

    // Opened from a news notification while on the main menu: the news menu, once.
    SentPlatformNotification opened{77, "Tandrill_DefaultChannel", {}};
    opened.notification.intentData = R"({"notificationName":"OpenNewsMenuNotification"})";
    platform.SetLastNotificationIntent(opened);
    AnalyticsUtils::ClearSentEvents();
    mc->notificationManager->TryHandleLaunchNotification();
    mc->notificationManager->TryHandleLaunchNotification();
    size_t queuedNews = 0;
    mc->gameActionQueue->HasGameAction([&queuedNews](IGameAction* action) {
        queuedNews += dynamic_cast<ShowNewsGameAction*>(action) != nullptr;
        return false;
    });
    EXPECT_EQ(queuedNews, 1u);
    size_t opens = 0;
    for (const SentAnalyticsEvent& event : AnalyticsUtils::sentEvents()) opens += event.name == "notificationPushOpened";
    EXPECT_EQ(opens, 1u);
}

// The news menu as the OpenGL window backend draws it, against its stored picture. To redraw it:
//   BRENMOOR_UPDATE_REFERENCE=1 xvfb-run -a build/release/tests/integration_tests
//       --gtest_filter='NewsStartup.TheOpenGlBackendDrawsTheNewsMenuAsStored'
TEST_F(NewsStartup, TheOpenGlBackendDrawsTheNewsMenuAsStored) {
    brenmoor::testing::GlWindow window = brenmoor::testing::OpenGlWindow(engine);
    if (!window) GTEST_SKIP() << window.why;
    auto& display = window.display;
    WriteCache(kCachedNews);
    Launch();
    ASSERT_TRUE(RunUntil([] { return OpenNewsMenu() != nullptr; }, 300));
    for (int i = 0; i < 5; ++i) Frame();
    const engine::Bitmap image = display->ReadPixels();
    brenmoor::testing::ExpectDrawnAsStored(image, {"news_menu", 8, 0.01});
    window.ui.Unsubscribe();
    display.reset();
}

}  // namespace
}  // namespace news_notifications_test

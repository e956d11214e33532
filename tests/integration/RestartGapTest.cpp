// An in-process restart leaves a gap between the tear-down, which frees the local user, and the
// next start-up, which builds everything again; the phone may background, foreground or quit
// the application in it. Through the root on the offline backend, with a menu open: nothing in
// the gap reaches the freed user, no reminder is made for it, and the analytics suite (which
// lives for the process) gates no event on it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StartupFixture.h"
#include "core/localization/ILocalization.h"
#include "data/items/AccountItems.h"
#include "data/items/QueuedChests.h"
#include "data/items/VideoAdItems.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "match/GameManager.h"
#include "menus/main/MainMenu.h"
#include "menus/settings/SettingsMenu.h"
#include "meta/AchievementManager.h"
#include "meta/BattlePassManager.h"
#include "meta/CardSeasonManager.h"
#include "meta/ChestManager.h"
#include "meta/GlobalLeaderboardController.h"
#include "meta/PiggyBankManager.h"
#include "meta/PromoGiftManager.h"
#include "meta/PurchaseManager.h"
#include "meta/ShopOfferManager.h"
#include "meta/ShopPackManager.h"
#include "meta/TaskManager.h"
#include "meta/VipManager.h"
#include "root/AdsWiring.h"
#include "services/adsdk/AdMediationSdk.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/news/NewsManager.h"
#include "services/notificationplatform/LocalNotificationPlatform.h"
#include "social/AccountManager.h"

namespace brenmoor::testing {
namespace restart_gap_test {
namespace {

// A chest to announce, and `options` events only for players who have not completed the first
// tutorial: the gate reads the user's tutorial state.
constexpr const char* kLinks =
    R"({"id": 99101, "path": "Items/Chests/GapQueuedChest", "typeName": "QueuedChestItemDescription"},
       {"id": 99102, "path": "Analytics/GapSettings", "typeName": "AnalyticsEventSettingsDescription"})";
constexpr const char* kRecords =
    R"("Items/Chests/GapQueuedChest": {"id": 99101, "isPersisted": false, "unlockDuration": 60},
       "Analytics/GapSettings": {"id": 99102, "analyticsEvents": [{"name": 10, "requirements":
         {"tutorialRequirements": [{"completed": false, "description": 12001}]}}]})";

// A rewarded ad of the device's mediation network, which the test answers.
constexpr const char* kAdLinks =
    R"({"id": 99111, "path": "Ads/GapMediation", "typeName": "AppLovinAdProviderDescription"},
       {"id": 99112, "path": "Ads/GapGroup", "typeName": "AdProviderGroupDescription"},
       {"id": 99113, "path": "Ads/GapGift", "typeName": "GiftVideoAdItemDescription"})";
constexpr const char* kAdRecords =
    R"("Ads/GapMediation": {"_active": true, "platforms": [11], "sdkKey": "device-key",
                            "rewardedVideoAdUnitDefinitions": [{"androidAppLovinAdUnitId": "rw-gap"}]},
       "Ads/GapGroup": {"adProviders": [99111]},
       "Ads/GapGift": {"adProviderGroup": 99112, "analyticsType": 4, "viewsPerReset": 3, "resetDuration": 3600})";

engine::GameObject* FindChild(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindChild(child->gameObject(), name)) return found;
    return nullptr;
}

struct RestartGap : Startup {
    RestartGap() {
        BackendStandIn::Set(nullptr);
        LocalNotificationPlatform::Reset();
        sending = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe([this](AnalyticsEvent& event) {
            if (event.eventName == AnalyticsEventName::options && event.ContainsParam(kMark)) ++optionsPassed;
        });
    }
    ~RestartGap() override { LocalNotificationPlatform::Reset(); }

    // At the main menu with a locked chest, every reminder channel on and the settings open.
    void LaunchWithAChest() {
        InstallDatabase(kLinks, kRecords);
        Launch();
        ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }));
        BrenmoorLocalUser& user = *MainController::instance->localUser;
        ASSERT_NE(user.FindItem<UserSettingsItem>(), nullptr);
        user.FindItem<UserSettingsItem>()->notification = 15;
        user.AddItem(*DescriptionDatabase::instance().FindDescription<QueuedChestItemDescription>(99101), 1);
        engine::GameObject* settings = FindChild(MainMenu::instance->gameObject(), "SettingsButton");
        ASSERT_NE(settings, nullptr);
        settings->GetComponent<engine::Button>()->Press();
        Frame();
        ASSERT_NE(engine::FindObjectOfType<SettingsMenu>(), nullptr);
    }
    // Restarts and stops in the gap: the user is gone and the next start-up has not begun.
    void RestartIntoTheGap() {
        MainController* mc = MainController::instance;
        mc->RestartApp();
        ASSERT_TRUE(RunUntil([mc] { return mc->localUser == nullptr; }, 10));
        ASSERT_FALSE(mc->enabled()) << "the next start-up has not begun";
        ASSERT_EQ(Journal("destroyed").back(), "PiggyBankManager") << "the tear-down has run";
    }
    // Marked, apart from the settings menu's own when it closes.
    static constexpr AnalyticsEventParameter kMark = AnalyticsEventParameter::miscOption;
    static void SendOptions() {
        AnalyticsEvent event(AnalyticsEventName::options);
        event.AddParam(kMark, std::string("restart gap"));
        event.Send();
    }

    engine::Subscription sending;
    int optionsPassed = 0;
};

TEST_F(RestartGap, ABackgroundAForegroundAndAQuitInTheGapMakeNothingForTheFreedUser) {
    LaunchWithAChest();
    LocalNotificationPlatform& platform = LocalNotificationPlatform::Get();
    engine.RaisePause(true);
    // Beside the shipped week's closing reminder, the chest's.
    const std::string weekEnds = MainController::instance->localization->Get("TrophyChallengeEndsSoonNotification");
    std::size_t chestReminders = 0;
    for (const SentPlatformNotification& sent : platform.scheduled())
        if (sent.notification.text != weekEnds) ++chestReminders;
    ASSERT_EQ(chestReminders, 1u) << "before the restart the chest is announced";
    engine.RaisePause(false);

    RestartIntoTheGap();
    // The managers stay until the next start-up replaces them; none keeps the freed user.
    MainController* mc = MainController::instance;
    const std::vector<std::pair<std::string, const LocalUser*>> holders = {
        {"account", mc->accountManager->localUser()},
        {"game", mc->gameManager->localUser()},
        {"tutorial", mc->tutorialManager->user()},
        {"achievement", mc->achievementManager->localUser()},
        {"global leaderboard", mc->globalLeaderboardController->localUser()},
        {"battle pass", mc->battlePassManager->localUser()},
        {"card season", mc->cardSeasonManager->localUser()},
        {"chest", mc->chestManager->localUser()},
        {"piggy bank", mc->piggyBankManager->localUser()},
        {"promo gift", mc->promoGiftManager->localUser()},
        {"purchase", mc->purchaseManager->localUser()},
        {"shop offer", mc->shopOfferManager->localUser()},
        {"shop pack", mc->shopPackManager->localUser()},
        {"task", mc->taskManager->localUser()},
        {"VIP", mc->vipManager->localUser()},
        {"news", mc->newsManager->localUser()}};
    for (const auto& [manager, user] : holders) EXPECT_EQ(user, nullptr) << "the " << manager << " manager";
    engine.RaisePause(true);
    EXPECT_TRUE(platform.scheduled().empty()) << "no user, no reminder";
    // Opened from a lobby invite: the launch handlers ask the tutorial manager of the old run.
    SentPlatformNotification invite{78, "Tandrill_DefaultChannel", {}};
    invite.notification.intentData =
        R"({"notificationName":"FriendLobbyInviteNotification","lobbyCode":"AB12","friendName":"Ola","matchType":"1"})";
    platform.SetLastNotificationIntent(invite);
    engine.RaisePause(false);
    engine.RaisePause(true);
    engine.RaiseQuit();
    EXPECT_TRUE(platform.scheduled().empty());
}

TEST_F(RestartGap, TheAnalyticsGateAsksNoUserInTheGapAndTheNextUserAfterIt) {
    LaunchWithAChest();
    AnalyticsSuite* suite = AppLauncher::analyticsSuite();
    SendOptions();
    EXPECT_EQ(optionsPassed, 0) << "the returning player completed the first tutorial";

    RestartIntoTheGap();
    EXPECT_EQ(suite->requirementContext(), nullptr);
    SendOptions();
    EXPECT_EQ(optionsPassed, 1) << "without a user the requirements are not asked";

    MainController* mc = MainController::instance;
    ASSERT_TRUE(RunUntil(AtMainMenu, 400));
    ASSERT_NE(mc->requirementContext, nullptr);
    EXPECT_EQ(suite->requirementContext(), mc->requirementContext.get());
    SendOptions();
    EXPECT_EQ(optionsPassed, 1) << "gated on the new user again";
}

TEST_F(RestartGap, AnAdThatEndedInTheBackgroundBeforeTheRestartIsNotAnsweredInTheGap) {
    ScriptedAdMediationSdk& sdk = DeviceAdMediationSdk();
    sdk.showOutcomes = {ScriptedAdMediationSdk::ShowOutcome::NoAnswer};
    InstallDatabaseWithout(AdNetworkKinds(), kAdLinks, kAdRecords);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    AdManager& ads = *MainController::instance->adManager;
    ASSERT_TRUE(RunUntil([&] { return ads.providerCount() == 1u; }));
    int answers = 0;
    ads.TryShowRewardedVideoAd(*DescriptionDatabase::instance().FindDescription<GiftVideoAdItemDescription>(99113),
                               [&](bool, std::shared_ptr<const IImpressionData>) { ++answers; });
    engine.RaisePause(true);
    sdk.rewarded.ReceivedRewardEvent.Invoke("rw-gap", AdSdkAdInfo{});
    sdk.rewarded.HiddenEvent.Invoke("rw-gap", AdSdkAdInfo{});
    ASSERT_NE(ads.adState(), nullptr) << "held for the return";

    RestartIntoTheGap();
    EXPECT_EQ(ads.adState(), nullptr) << "the view ended with its run";
    engine.RaisePause(false);
    EXPECT_EQ(answers, 0) << "its answer would reach the run that is gone";
    ASSERT_TRUE(RunUntil(AtMainMenu, 400));
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace restart_gap_test
}  // namespace brenmoor::testing

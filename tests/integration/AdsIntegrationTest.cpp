/*
 * Runs the ad services through the whole start-up of the root, under four set-ups: no provider,
 * consent settings, a simulated network and a scripted mediation SDK. Each case prepares its
 * descriptions before Launch, because start-up builds the ads from them, and then runs frames
 * until the main menu or an expected menu appears. The cases that show ads gather the answers in a
 * vector, so a missing or repeated callback shows as well as a wrong value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/items/VideoAdItems.h"
#include "engine/AssetStore.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "menus/ads/AdPrivacyMenus.h"
#include "root/AdsWiring.h"
#include "services/ads/FakeAdProvider.h"
#include "services/adsdk/AdMediationSdk.h"
#include "ui/menus/MenuBase.h"
#include "integration/StartupFixture.h"

namespace brenmoor {

// The simulated network switched on, as a developer build does.
class ActiveFakeAdProviderDescription : public FakeAdProviderDescription {
public:
    // Answers true whatever the record holds, so the provider takes part in start-up.
    bool active() const override { return true; }
    BRENMOOR_REFLECT(ActiveFakeAdProviderDescription, FakeAdProviderDescription)
};
// Registered under its type name, which is how the link 93001 below names it.
BRENMOOR_REGISTER_HERE(ActiveFakeAdProviderDescription)

namespace {

using AdsStartup = brenmoor::testing::Startup;

// Links give each id a path and a type, and the records below are found by that path. Gift 93020,
// for example, names group 93010, which names provider 93001, the simulated network; 93021 leads
// through 93011 to 93002 in the same way. Both texts are bare lists of entries without enclosing
// brackets, to be put into a larger database.
const char* const kLinks = R"(
  {"id": 93001, "path": "Ads/Simulated", "typeName": "ActiveFakeAdProviderDescription"},
  {"id": 93002, "path": "Ads/Mediation", "typeName": "AppLovinAdProviderDescription"},
  {"id": 93010, "path": "Ads/SimulatedGroup", "typeName": "AdProviderGroupDescription"},
  {"id": 93011, "path": "Ads/MediationGroup", "typeName": "AdProviderGroupDescription"},
  {"id": 93020, "path": "Ads/SimulatedGift", "typeName": "GiftVideoAdItemDescription"},
  {"id": 93021, "path": "Ads/MediationGift", "typeName": "GiftVideoAdItemDescription"})";
const char* const kRecords = R"(
  "Ads/Simulated": {"platforms": [11]},
  "Ads/Mediation": {"_active": true, "platforms": [11], "sdkKey": "device-key",
                    "rewardedVideoAdUnitDefinitions": [{"androidAppLovinAdUnitId": "rw-device"}],
                    "interstitialVideoAdUnitDefinitions": [{"androidAppLovinAdUnitId": "is-device"}]},
  "Ads/SimulatedGroup": {"adProviders": [93001]},
  "Ads/MediationGroup": {"adProviders": [93002]},
  "Ads/SimulatedGift": {"adProviderGroup": 93010, "analyticsType": 3, "viewsPerReset": 3, "resetDuration": 3600},
  "Ads/MediationGift": {"adProviderGroup": 93011, "analyticsType": 4, "viewsPerReset": 3, "resetDuration": 3600})";

// The result is dereferenced unchecked, so call this only with an id from kLinks and after the
// database holding it is installed.
const IVideoAdDescription& Gift(int id) {
    return *DescriptionDatabase::instance().FindDescription<GiftVideoAdItemDescription>(id);
}

TEST_F(AdsStartup, WithoutProviderDescriptionsTheStartUpReachesTheMainMenuWithoutAds) {
    InstallDatabaseWithout(AdNetworkKinds());
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    AdManager& ads = *MainController::instance->adManager;
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_EQ(ads.providerCount(), 0u);
    const std::vector<std::string> stages = Stages();
    // The ads must be ready before the change to the main menu is queued, even when there is no
    // provider to start.
    EXPECT_LT(IndexOf(stages, "[MainController] ads ready: opening the queue"),
              IndexOf(stages, "[MainController] queued the scene change to MainMenu"));
    std::vector<bool> results;
    ads.TryShowInterstitial(300.0f, [&](bool completed) { results.push_back(completed); });
    // The callback has already run when the call returns, with true, so a caller waiting on it is
    // not held up.
    EXPECT_EQ(results, std::vector<bool>{true}) << "the game-over flow goes on without an ad";
}

// The first launch asks for consent before the main menu, by the database's ad settings: the
// question comes at start-up even though nothing has read the database before it.
TEST_F(AdsStartup, TheFirstLaunchAsksForAdConsentByTheDatabasesSettings) {
    // The shipped assets with ad settings in the database, read from the store as a phone reads
    // them, not installed in advance.
    const std::filesystem::path shipped = engine::AssetStore::Get().root();
    // Builds a second asset root that links to the shipped one. Only BalanceData is a real
    // directory, so one file in it can differ while the shipped assets stay untouched.
    const std::filesystem::path root = dataDir / "assets-with-ad-settings";
    std::filesystem::create_directories(root / "BalanceData");
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.path().filename() != "BalanceData")
            std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
    for (const auto& entry : std::filesystem::directory_iterator(shipped / "BalanceData"))
        if (entry.path().filename() != "DescriptionDatabase.json") {
            if (entry.is_directory())
                std::filesystem::create_directory_symlink(entry.path(), root / "BalanceData" / entry.path().filename());
            else
                std::filesystem::create_symlink(entry.path(), root / "BalanceData" / entry.path().filename());
        }
    std::string text = brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
    // The offset 10 is the length of the marker, so the entry lands just inside the bracket. It
    // ends in a comma because the shipped entries follow it; the 17 below works alike.
    text.replace(text.find("\"links\": [") + 10, 0,
                 R"({"id": 93090, "path": "Ads/Settings", "typeName": "AdSettingsDescription"},)");
    text.replace(text.find("\"descriptions\": {") + 17, 0,
                 R"("Ads/Settings": {"android": {"enabled": true, "requireConsent": true,
                     "showGamePopupBeforeNativePopup": true, "requestConsentOnFirstLaunch": true}},)");
    {
        // The inner block closes the stream, so the text is on disk before the store is pointed at
        // it.
        std::ofstream out(root / "BalanceData" / "DescriptionDatabase.json");
        out << text;
    }
    engine::AssetStore::Get().SetRoot(root);
    // An instance made earlier would hold the shipped descriptions, and the new root would go
    // unread.
    ASSERT_FALSE(DescriptionDatabase::HasInstance());
    Launch();
    AdPrivacyConsentMenu* consent = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (auto* found = dynamic_cast<AdPrivacyConsentMenu*>(menu)) consent = found;
        // Reaching the main menu also ends the wait, so a question that was not asked fails at the
        // next check instead of running to the limit.
        return consent != nullptr || AtMainMenu();
    }, 600)) << ::testing::PrintToString(Stages());
    ASSERT_NE(consent, nullptr) << "asked on the first launch";
    EXPECT_FALSE(AtMainMenu()) << "before the main menu";
    consent->Complete(true);
    ASSERT_TRUE(RunUntil(AtMainMenu));
    engine::AssetStore::Get().SetRoot(shipped);
}

TEST_F(AdsStartup, ARewardedSimulatedAdShownThroughTheRootGivesExactlyOneResult) {
    // The simulated network draws its delay and its failures at random; a fixed seed makes each
    // run repeat the same course.
    engine::SeededRandom seeded(20261229);
    engine::ScopedRandomSource random(seeded);
    InstallDatabase(kLinks, kRecords);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    AdManager& ads = *mc->adManager;
    ASSERT_TRUE(ads.HasAdProviderAvailable(Gift(93020))) << "the simulated network started at once";
    MenuBase* menuBefore = MenuBase::topMenu();
    std::vector<bool> results;
    ads.TryShowRewardedVideoAd(Gift(93020), [&](bool grant, std::shared_ptr<const IImpressionData>) {
        results.push_back(grant);
    });
    EXPECT_NE(MenuBase::topMenu(), menuBefore) << "the cancel menu is open";
    // The simulated ad starts after 5 to 14 s, or fails now and then: either way one answer.
    auto answered = [&] {
        // Ends whichever outcome has appeared: an ad view is finished as watched, an error menu is
        // dismissed with its OK button. Until one exists the wait goes on.
        if (FakeAdView* view = engine::FindObjectOfType<FakeAdView>()) {
            view->Finish(true);
            return true;
        }
        if (AdErrorMenu* error = engine::FindObjectOfType<AdErrorMenu>(); error && error->okButton) {
            error->okButton->onClick.Invoke();
            return true;
        }
        return false;
    };
    // 30 * 16 = 480 frames, which at 30 a second leaves room beyond the longest delay of 14 s.
    ASSERT_TRUE(RunUntil(answered, 30 * 16));
    // A first answer of false marks the failed ad, for which only the number of answers is
    // checked.
    const bool watched = results.empty() || results.front();
    // Extra frames give a late second answer the chance to show before the count.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(results.size(), 1u);
    if (watched) {
        EXPECT_EQ(results, std::vector<bool>{true});
    }
    EXPECT_EQ(Prefs::GetInt(PrefName::AdViews, 0), 1);
    EXPECT_EQ(MenuBase::topMenu(), menuBefore) << "the cancel menu closed with the result";
    EXPECT_EQ(ads.adState(), nullptr);
}

TEST_F(AdsStartup, ARewardedAdThatEndsInTheBackgroundIsFinalisedOnTheReturn) {
    ScriptedAdMediationSdk& sdk = DeviceAdMediationSdk();
    // The SDK raises no events of its own after the show, so the case can send them while the
    // application is paused.
    sdk.showOutcomes = {ScriptedAdMediationSdk::ShowOutcome::NoAnswer};
    sdk.calls.clear();
    // The fixture's two networks only.
    InstallDatabaseWithout(AdNetworkKinds(), kLinks, kRecords);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    AdManager& ads = *MainController::instance->adManager;
    // The providers may arrive after the main menu does; the two are those of kRecords.
    ASSERT_TRUE(RunUntil([&] { return ads.providerCount() == 2u; }));
    std::vector<bool> results;
    ads.TryShowRewardedVideoAd(Gift(93021), [&](bool grant, std::shared_ptr<const IImpressionData> data) {
        results.push_back(grant);
        EXPECT_NE(data, nullptr);
    });
    // The ad unit comes from the Ads/Mediation record, which shows that gift 93021 reached the
    // mediation provider.
    ASSERT_EQ(sdk.calls.back(), "ShowRewardedAd rw-device");
    engine.RaisePause(true);
    Frame();
    // The ad ends while the application is away.
    sdk.rewarded.ReceivedRewardEvent.Invoke("rw-device", AdSdkAdInfo{});
    // Reward and closing have both arrived by now, yet the result must wait while the application
    // is in the background.
    sdk.rewarded.HiddenEvent.Invoke("rw-device", AdSdkAdInfo{});
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(ads.backgrounded());
    // The return and one frame are enough to hand over the kept result, once and with the reward
    // granted.
    engine.RaisePause(false);
    Frame();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Prefs::GetInt(PrefName::AdViews, 0), 1);
    EXPECT_EQ(ads.adState(), nullptr);
}

}  // namespace
}  // namespace brenmoor

// The feature analytics and the attribution hooks in the running program on the offline
// backend: a connection error reaches the analytics platform with the device's network facts,
// and rewarded ads watched through the ad manager reach the attribution counters, which a
// restart keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/items/VideoAdItems.h"
#include "data/saves/Prefs.h"
#include "engine/platform/PlatformRuntime.h"
#include "menus/ads/AdPrivacyMenus.h"
#include "menus/match/MatchMenuServices.h"
#include "root/AdsWiring.h"
#include "root/FeatureAnalyticsWiring.h"
#include "services/adsdk/AdMediationSdk.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/GooglePubSubAnalyticsPlatform.h"
#include "services/attribution/AttributionBehaviour.h"
#include "services/attribution/AttributionEventToken.h"
#include "core/utils/AssetReference.h"
#include "engine/ui/EventHandlers.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/main/MainMenu.h"
#include "ui/menus/ShowMenuButton.h"
#include "ui/menus/MenuBase.h"
#include "integration/StartupFixture.h"

namespace brenmoor::testing {
namespace feature_analytics_wiring {
namespace {

// These are list entries without the enclosing brackets, to be placed in a larger document. Each
// link ties an id to a path, and the records below are keyed by that path. The chain runs from
// gift 93121 to group 93111 to provider 93102.
const char* const kLinks = R"(
  {"id": 93102, "path": "Ads/AttributionMediation", "typeName": "AppLovinAdProviderDescription"},
  {"id": 93111, "path": "Ads/AttributionMediationGroup", "typeName": "AdProviderGroupDescription"},
  {"id": 93121, "path": "Ads/AttributionGift", "typeName": "GiftVideoAdItemDescription"})";
// The ids in adProviders and adProviderGroup must match the links above, or the gift has no
// provider to play it. The limit of 100 views per reset leaves room for the eleven ads that the
// counting test watches.
const char* const kRecords = R"(
  "Ads/AttributionMediation": {"_active": true, "platforms": [11], "sdkKey": "device-key",
                    "rewardedVideoAdUnitDefinitions": [{"androidAppLovinAdUnitId": "rw-attr"}],
                    "interstitialVideoAdUnitDefinitions": [{"androidAppLovinAdUnitId": "is-attr"}]},
  "Ads/AttributionMediationGroup": {"adProviders": [93102]},
  "Ads/AttributionGift": {"adProviderGroup": 93111, "analyticsType": 4, "viewsPerReset": 100, "resetDuration": 3600})";

// The offline record answers the account; the device's ad SDK is scripted and left clean.
struct FeatureAnalyticsStartup : Startup {
    FeatureAnalyticsStartup() {
        BackendStandIn::Set(nullptr);
        ResetSdk();
    }
    ~FeatureAnalyticsStartup() override { ResetSdk(); }
    // The scripted SDK outlives a single test. An outcome left in its queues would otherwise be
    // played by the next test's first ad.
    static void ResetSdk() {
        ScriptedAdMediationSdk& sdk = DeviceAdMediationSdk();
        sdk.calls.clear();
        sdk.showOutcomes.clear();
        sdk.loadOutcomes.clear();
    }
    // The newest event the relay platform holds (it always keeps the newest).
    static const GooglePubSubAnalyticsPlatform::QueuedAnalyticsEvent* Newest() {
        // Gives null when there is no suite, no platform, a first platform of another type or an
        // empty queue. The pointer belongs to the queue and is good only while the event stays
        // there.
        AnalyticsSuite* suite = AppLauncher::analyticsSuite();
        if (suite == nullptr || suite->GetPlatforms().empty()) return nullptr;
        auto* relay = dynamic_cast<GooglePubSubAnalyticsPlatform*>(suite->GetPlatforms().front().get());
        if (relay == nullptr || relay->analyticsEventQueue().empty()) return nullptr;
        return relay->analyticsEventQueue().back().get();
    }
    static const JsonValue* Param(const GooglePubSubAnalyticsPlatform::QueuedAnalyticsEvent& event, const char* key) {
        // The binding is a reference, so the address returned is that of the value inside the
        // event; with a copy it would dangle. A missing key gives null, which lets a test check
        // that a parameter was left out.
        for (const auto& [name, value] : event.eventParams)
            if (name == key) return &value;
        return nullptr;
    }
    // Shows one rewarded ad, which the scripted SDK plays to its reward, and waits for its answer.
    bool WatchRewardedAd() {
        AdManager& ads = *MainController::instance->adManager;
        const IVideoAdDescription* gift = ads.FindVideoAdDescription(93121);
        // The gift is checked for null before the condition uses it. The provider may need some
        // frames to load an ad, so up to 60 are allowed. The false returned here stops the caller
        // through its ASSERT_TRUE.
        if (gift == nullptr || !RunUntil([&] { return ads.HasAdProviderAvailable(*gift); }, 60)) {
            ADD_FAILURE() << "no rewarded ad to show";
            return false;
        }
        // Queued before the show call, so that the SDK has its script when the ad starts.
        DeviceAdMediationSdk().showOutcomes.push_back(ScriptedAdMediationSdk::ShowOutcome::HiddenWithReward);
        bool answered = false;
        // Any answer ends the wait, whatever its arguments say; whether the view counted is judged
        // by the caller from the stored counter.
        ads.TryShowRewardedVideoAd(*gift, [&](bool, std::shared_ptr<const IImpressionData>) { answered = true; });
        return RunUntil(
            [&] {
                // Done on every poll because the question can open during the wait, and the ad's
                // answer may not come until it is closed.
                AnswerThePrivacyQuestion();
                return answered;
            },
            60);
    }
    // The privacy question comes back every few views (at a start too); the player answers it.
    static void AnswerThePrivacyQuestion() {
        // Menus without the consent component are passed over. So is one already marked for
        // destruction, which can still be listed after it was answered and must not be completed
        // twice.
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (auto* consent = menu->gameObject().GetComponent<AdPrivacyConsentMenu>();
                consent != nullptr && !consent->IsPendingDestroy())
                consent->Complete(true);
    }
};

TEST_F(FeatureAnalyticsStartup, AConnectionErrorWithoutReachabilityReachesThePlatformAsNoNetworkConnection) {
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    std::vector<std::string> sentNames;
    // Subscribed only once the main menu is up, so events from the start are not collected and the
    // list can be compared as a whole.
    engine::Subscription sending = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe(
        [&](AnalyticsEvent& event) { sentNames.emplace_back(engine::EnumName(event.eventName)); });
    engine::DesktopDevice& device = engine::PlatformRuntime::Get().device;
    // The device object is shared and held by reference, so the change is seen by whatever asks
    // for the network state next. It comes after the launch, which therefore runs with the usual
    // reachability.
    device.reachability = engine::NetworkReachability::NotReachable;
    device.networkOperatorName = "";

    // The match menus' connection-error path, as the root wired it.
    ASSERT_TRUE(MatchMenuServices::Get().showConnectionErrorMenu);
    // The caller names DisconnectedGameServer, but with the network unreachable the event is
    // expected to say NoNetworkConnection: the device's state overrides the reason passed in.
    MatchMenuServices::Get().showConnectionErrorMenu("ServerDisconnectionErrorMessage",
                                                     AnalyticsErrorMessage::DisconnectedGameServer, nullptr);
    ASSERT_EQ(sentNames, std::vector<std::string>{"error"});
    const auto* newest = Newest();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->eventName(), std::optional<std::string>("error"));
    ASSERT_NE(Param(*newest, "errorMessage"), nullptr);
    EXPECT_EQ(Param(*newest, "errorMessage")->AsString(), "NoNetworkConnection");
    EXPECT_EQ(Param(*newest, "connectionType")->AsString(), "None");
    EXPECT_EQ(Param(*newest, "networkOperatorName")->AsString(), "N/A");
    // The type is checked first, so that the zero below is a real integer in the event and not a
    // text.
    ASSERT_TRUE(Param(*newest, "networkSignalLevel")->IsInt());
    EXPECT_EQ(Param(*newest, "networkSignalLevel")->AsInt(), 0);
    EXPECT_EQ(Param(*newest, "matchType"), nullptr) << "no match was running";
    // Reachability is put back before the wait, so the return to the main menu and later tests do
    // not run as if offline.
    device.reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    EXPECT_TRUE(RunUntil(AtMainMenu, 120)) << "the error menu follows the return to the main menu";
}

TEST_F(FeatureAnalyticsStartup, RewardedAdsCountTowardsTheMilestoneAndTheCountersOutliveARestart) {
    // Looks the gift up straight after the install, so a mistake in the JSON above shows here and
    // not later as an ad that never becomes available.
    ASSERT_NE(InstallDatabase(kLinks, kRecords).FindDescription<GiftVideoAdItemDescription>(93121), nullptr);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->featureAnalyticsWiring, nullptr);
    AttributionBehaviour* attribution = mc->featureAnalyticsWiring->attribution();
    ASSERT_NE(attribution, nullptr);
    EXPECT_EQ(AttributionBehaviour::instance(), attribution);
    // No attribution component was placed before the launch, so the wiring supplies the null one.
    // The counters are expected to work with it all the same.
    EXPECT_NE(dynamic_cast<NullAttributionBehaviour*>(attribution), nullptr);
    // Starting from zero makes the exact totals below meaningful.
    EXPECT_EQ(Prefs::GetInt(PrefName::AdjustRewardedAdCounter, 0), 0);

    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(WatchRewardedAd());
    }
    EXPECT_EQ(Prefs::GetInt(PrefName::AdjustRewardedAdCounter, 0), 10);
    // Rewarded views must not spill over into the interstitial counter.
    EXPECT_EQ(Prefs::GetInt(PrefName::AdjustInterstitialAdCounter, 0), 0);

    // Counts how many times the root has built the wiring, by its entries in the stage log. Each
    // run of the root adds to it, which tells a new run from the old one.
    auto wirings = [&] {
        size_t n = 0;
        for (const std::string& stage : Stages())
            if (stage.find("created featureAnalyticsWiring") != std::string::npos) ++n;
        return n;
    };
    // Taken before the restart. Waiting for the main menu alone would not do, since the old menu
    // may still be up when RestartApp returns; a count above this one shows that the new root was
    // built.
    const size_t built = wirings();
    AppLauncher::instance()->RestartApp();
    ASSERT_TRUE(RunUntil(
        [&] {
            AnswerThePrivacyQuestion();
            return wirings() > built && AtMainMenu();
        },
        300))
        << "menu on top: " << (MenuBase::topMenu() ? MenuBase::topMenu()->gameObject().name() : "none");
    // The controller is fetched again because the earlier pointer belongs to the run that the
    // restart ended.
    MainController* again = MainController::instance;
    ASSERT_NE(again->featureAnalyticsWiring, nullptr);
    ASSERT_NE(again->featureAnalyticsWiring->attribution(), nullptr) << "a new component for the new run";
    EXPECT_EQ(AttributionBehaviour::instance(), again->featureAnalyticsWiring->attribution());
    EXPECT_EQ(Prefs::GetInt(PrefName::AdjustRewardedAdCounter, 0), 10) << "the count is stored";
    ASSERT_TRUE(WatchRewardedAd());
    // Going from 10 to 11 shows that the new component carries on from the stored count and does
    // not begin again at one.
    EXPECT_EQ(Prefs::GetInt(PrefName::AdjustRewardedAdCounter, 0), 11);
}

// Records the tokens it is asked to send, in order and with repeats, and does nothing for
// configuration or purchases. That lets the test see the reports without an attribution SDK.
class MomentsAttribution final : public AttributionBehaviour {
public:
    void CreateConfig(bool) override {}
    void TrySendPurchaseCompletedEvent(const StoreProduct&, const std::vector<BaseItem*>&) override {}
    void SendAttributionEvent(const std::string& token) override { tokens.push_back(token); }
    std::vector<std::string> tokens;
};

// A menu button reports entering the shop; the component's per-frame work runs from the
// launcher's hand-over to the restart.
TEST_F(FeatureAnalyticsStartup, MenuButtonsReportTheShopAndTheLaunchersReadyAndRestartSwitchTheComponent) {
    InstallDatabase();
    // Created before the launch so that the wiring finds it and takes it over instead of supplying
    // its own; the comparison after the launch confirms this.
    auto* attribution = engine::GameObject::Create("Attribution")->AddComponent<MomentsAttribution>();
    // The restart may destroy the component, so the weak reference is checked before the plain
    // pointer is used again.
    engine::WeakRef<MomentsAttribution> held(attribution);
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    ASSERT_EQ(MainController::instance->featureAnalyticsWiring->attribution(), attribution);
    EXPECT_TRUE(attribution->enabled()) << "handed over: on";

    engine::GameObject* object = engine::GameObject::Create("ShopButton", &MainMenu::instance->gameObject().transform());
    auto* button = object->AddComponent<ShowMenuButton>();
    button->menuPrefabReference = AssetReference(GuildErrorMenu::PREFAB_NAME);
    // A frame passes so that the new button can do its start-up work before it is clicked.
    Frame();
    engine::PointerEventData data;
    button->OnPointerClick(data);
    // Comparing the whole list also shows that the launch sent no token and that one click sends
    // exactly one.
    EXPECT_EQ(attribution->tokens, (std::vector<std::string>{AttributionEventToken::ENTER_SHOP}));

    AppLauncher::instance()->RestartApp();
    ASSERT_NE(held.Get(), nullptr);
    // Checked with no frame in between, so the component has to be switched off within the
    // RestartApp call itself.
    EXPECT_FALSE(attribution->enabled()) << "restarting: off";
}

}  // namespace
}  // namespace feature_analytics_wiring
}  // namespace brenmoor::testing

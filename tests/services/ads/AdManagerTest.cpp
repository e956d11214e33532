/*
 * Drives a real AdManager through fakes and scripted ad networks, and checks who is served an ad,
 * what the caller is told and what is counted. The fixture loads a small description database,
 * from which the manager makes its providers, and Start raises the start-up events. A test then
 * asks for an ad, lets the scripted provider finish or fail it, and compares the call logs of
 * provider, menus and keep-alive with the analytics events and the saved view count. Prefs, the
 * database instance and the sleep timeout are shared by the whole process, so the fixture restores
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/VideoAdItems.h"
#include "data/saves/Json.h"
#include "data/saves/Prefs.h"
#include "engine/Application.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/analytics/IAnalyticsPlatform.h"
#include "support/EngineTestSupport.h"
#include "services/ads/AdTestSupport.h"
#include "services/AnalyticsTestSupport.h"

namespace brenmoor {

BRENMOOR_DESCRIBE_HERE(ScriptedAdProviderDescription)

namespace {

using namespace ad_testing;

// "name{params}" of every analytics event sent, without the client version.
class AdEventsPlatform final : public IAnalyticsPlatform {
public:
    // The vector is borrowed and must outlive the analytics suite that owns this platform. The
    // fixture ensures this by resetting the suite in its destructor.
    explicit AdEventsPlatform(std::vector<std::string>* sent) : sent_(sent) {}
    std::string name() const override { return "AdEvents"; }
    bool isAvailable() const override { return true; }
    std::string sessionId() const override { return "s"; }
    void Start(const std::string&) override {}
    void Stop() override {}
    void Send(AnalyticsEvent& event) override {
        JsonValue::Object params;
        // Leaving out the client version lets tests compare whole strings, for example
        // adStart{"adType":"freegems"}.
        for (const auto& entry : event.eventParams())
            if (entry.first != "clientVersion") params.emplace_back(entry.first, entry.second);
        sent_->push_back(std::string(engine::EnumName(event.eventName)) + Json::Serialize(JsonValue(params)));
    }
    void SwitchAccount(const std::string&) override {}
    void OnApplicationPause() override {}
    void OnApplicationResume() override {}

private:
    std::vector<std::string>* sent_;
};

// The ids are repeated as plain numbers in the JSON below, which cannot refer to these constants,
// so both must change together.
constexpr int kFirst = 91001;
constexpr int kSecond = 91002;
constexpr int kInterstitial = 91020;
constexpr int kGift = 91021;

// Two networks, the second preferred; the interstitial, gift and boost ads served by them.
const char* const kLinks = R"(
  {"id": 91001, "path": "Ads/First", "typeName": "ScriptedAdProviderDescription"},
  {"id": 91002, "path": "Ads/Second", "typeName": "ScriptedAdProviderDescription"},
  {"id": 91010, "path": "Ads/Group", "typeName": "AdProviderGroupDescription"},
  {"id": 91020, "path": "Ads/Interstitial", "typeName": "InterstitialVideoAdItemDescription"},
  {"id": 91021, "path": "Ads/Gift", "typeName": "GiftVideoAdItemDescription"},
  {"id": 91022, "path": "Ads/Boost", "typeName": "BoostVideoAdItemDescription"})";

// A provider with startAtOnce false stays silent until the test calls Report on it, which lets a
// test choose the order and the outcome of the starts.
std::string Records(bool firstAtOnce, bool secondAtOnce) {
    auto provider = [](bool atOnce) {
        return std::string(R"({"_active": true, "platforms": [11], "startAtOnce": )") + (atOnce ? "true" : "false") +
               "}";
    };
    // The order in adProviders is the order of preference, so 91002 serves before 91001. The
    // removeAdsMinUsdPriceTier values are the keys tests use in purchases.prices to give an ad a
    // cap. An interstitial needs a match of at least 60 seconds, 300 seconds since a rewarded ad
    // and 900 since the last interstitial.
    return std::string(R"("Ads/First": )") + provider(firstAtOnce) + R"(, "Ads/Second": )" + provider(secondAtOnce) +
           R"(,
  "Ads/Group": {"adProviders": [91002, 91001]},
  "Ads/Interstitial": {"adProviderGroup": 91010, "analyticsType": 2, "removeAdsMinUsdPriceTier": 999,
                       "minGameDuration": 60, "rewardedAdImmuneTime": 300, "resetTime": 900},
  "Ads/Gift": {"adProviderGroup": 91010, "analyticsType": 3, "removeAdsMinUsdPriceTier": 1999,
               "viewsPerReset": 3, "resetDuration": 3600},
  "Ads/Boost": {"adProviderGroup": 91010, "analyticsType": 0, "removeAdsMinUsdPriceTier": 4999,
                "boostFactor": 2})";
}

// The links arrive as the inside of an array and the records as the inside of an object, and the
// brackets are added here. The manager makes its providers from the installed database, so a test
// calls this before it makes the manager.
void InstallDatabase(const std::string& links, const std::string& records) {
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
        R"({"version": 1, "balanceDataType": 1, "links": [)" + links + R"(], "descriptions": {)" + records + "}}"));
}

// Parsing text keeps prices exact, which the comparisons at the cap itself depend on.
Decimal D(const char* text) { return Decimal::Parse(text).value(); }

// The manager gets plain pointers to the fakes. It is declared last and reset first, so they are
// all still alive while it shuts down.
class AdManagerTest : public engine::testing::EngineTest {
protected:
    AdManagerTest() {
        // Filled by push_back because an initializer list would have to copy the unique_ptr.
        std::vector<std::unique_ptr<IAnalyticsPlatform>> platforms;
        platforms.push_back(std::make_unique<AdEventsPlatform>(&events));
        analytics = std::make_unique<AnalyticsSuite>(std::move(platforms), "1.0");
        InstallDatabase(kLinks, Records(true, true));
    }
    ~AdManagerTest() override {
        // The manager goes first, while the analytics and the database it works with still exist.
        manager.reset();
        analytics.reset();
        DescriptionDatabase::SetInstance(nullptr);
        // The timeout belongs to the process, not to the fixture, so a value changed while an ad
        // was showing would otherwise carry over into the next test.
        engine::Application::sleepTimeout(engine::Application::SystemSetting);
    }

    // Makes the manager and runs the start-up as the main controller does: initialisation,
    // the user, the store.
    AdManager& Start(bool userReady = true) {
        // The assignment builds the new manager before it destroys the old one. Tests that call
        // this in a loop therefore reset the manager first, or two would listen to the same
        // controller for a moment.
        manager = std::make_unique<AdManager>(controller, &privacy, nullptr, &keepAlive, &purchases, &queue, &loading,
                                              &clock, &menus);
        if (userReady) controller.UserReadyEvent.Invoke(user.get());
        controller.InitializationEvent.Invoke(&controller);
        purchases.InitializedEvent.Invoke(true);
        // Drops whatever the start-up sent, so a test can compare the complete event list with its
        // own actions.
        events.clear();
        return *manager;
    }
    // Gives null for an id without a provider, and the tests use the result unchecked, so the
    // installed database must contain that id.
    ScriptedAdProvider* Provider(int id) {
        for (ScriptedAdProvider* p : ScriptedAdProvider::made())
            if (p->description()->id == id) return p;
        return nullptr;
    }
    // Looks the description up in the current database on each call, because a test may have
    // installed another one since.
    const IVideoAdDescription& Gift() { return *DescriptionDatabase::instance().FindDescription<GiftVideoAdItemDescription>(kGift); }
    int AdViews() const { return Prefs::GetInt(PrefName::AdViews, 0); }

    // Declared first and so destroyed last: the scope still covers anything written to the prefs
    // while the other members are torn down.
    testing::ScopedPrefs prefs;
    std::vector<std::string> events;
    std::unique_ptr<AnalyticsSuite> analytics;
    Controller controller;
    Privacy privacy;
    KeepAlive keepAlive;
    Purchases purchases;
    Queue queue;
    LoadingScreen loading;
    Clock clock;
    Menus menus;
    std::unique_ptr<BrenmoorLocalUser> user = std::make_unique<BrenmoorLocalUser>();
    std::unique_ptr<AdManager> manager;
};

TEST_F(AdManagerTest, TheReadySignalFollowsTheFirstProviderToReport) {
    struct Case {
        const char* name;
        bool withProviders;
        bool secondFails;
    };
    // A failed start counts as a report too: in the second case the signal comes although the only
    // provider heard from has failed. Waiting for a success could leave listeners waiting forever
    // when no network starts.
    for (const Case c : {Case{"no provider descriptions", false, false}, Case{"the second fails first", true, true},
                         Case{"the second starts first", true, false}}) {
        SCOPED_TRACE(c.name);
        manager.reset();
        // Neither provider starts by itself here, so the signal cannot come before the first
        // Report.
        if (c.withProviders) InstallDatabase(kLinks, Records(false, false));
        else
            InstallDatabase(R"({"id": 1, "path": "Items/One", "typeName": "ItemDescription"})", R"("Items/One": {})");
        int ready = 0;
        // Built by hand instead of through Start, because the listener has to be added between the
        // construction and the initialisation.
        manager = std::make_unique<AdManager>(controller, &privacy, nullptr, &keepAlive, &purchases, &queue, &loading,
                                              &clock, &menus);
        manager->AddInitializedListener([&] { ++ready; });
        // A nonzero id means that the listener was stored. The end of the loop shows the opposite
        // case, where it ran at once and the id is 0.
        EXPECT_NE(manager->lastListenerId(), 0u);
        controller.InitializationEvent.Invoke(&controller);
        if (!c.withProviders) {
            EXPECT_EQ(ready, 1) << "ready during the initialisation";
        } else {
            EXPECT_EQ(ready, 0);
            ASSERT_EQ(ScriptedAdProvider::made().size(), 2u);
            Provider(kSecond)->Report(!c.secondFails);
            EXPECT_EQ(ready, 1);
            Provider(kFirst)->Report(true);
            EXPECT_EQ(ready, 1) << "raised once";
            // A failed provider is not counted, which leaves 1 in the second case and 2 in the
            // third.
            EXPECT_EQ(manager->providerCount(), c.secondFails ? 1u : 2u);
            EXPECT_TRUE(manager->HasAdProviderAvailable(Gift()));
            // The late provider is still preloaded after the signal. No user call precedes the
            // preload because this test never raises UserReadyEvent.
            EXPECT_EQ(Provider(kFirst)->calls, std::vector<std::string>{"preload"});
        }
        // A listener added afterwards runs at once and is not kept.
        manager->AddInitializedListener([&] { ++ready; });
        EXPECT_EQ(ready, 2);
        EXPECT_EQ(manager->lastListenerId(), 0u);
    }
}

TEST_F(AdManagerTest, ProvidersLearnTheUserAndForwardClicksAndTheManagerDestroysEveryOne) {
    // The first network starts at once and the second never reports, so one manager holds a
    // running and a pending provider.
    InstallDatabase(kLinks, Records(true, false));
    user->analyticsId = "analytics-7";
    AdManager& ads = Start();
    int clicks = 0;
    engine::Subscription click = ads.AdClickedEvent.Subscribe([&] { ++clicks; });
    Provider(kFirst)->Click();
    EXPECT_EQ(clicks, 1);
    // The user id has to reach the provider before the first ad is loaded.
    EXPECT_EQ(Provider(kFirst)->calls, (std::vector<std::string>{"user analytics-7", "preload"}));
    ScriptedAdProvider* starting = Provider(kSecond);
    ads.Destroy();
    // Also the one that never reported: nothing it started may outlive the manager.
    EXPECT_EQ(starting->calls, std::vector<std::string>{"destroy"});
    EXPECT_EQ(Provider(kFirst)->calls.back(), "destroy");
}

TEST_F(AdManagerTest, CapsAreReachedAtTheLifetimeValueInTheLocalCurrency) {
    struct Case {
        const char* cap;
        const char* lifetimeValue;
        bool reached;
    };
    // The cap is the local price of the ad's tier, and it is reached when the lifetime value is
    // equal or higher: 4.989 stays below 4.990, while 4.99 equals it.
    const Case cases[] = {
        {"1000", "999", false},    {"1000", "1000", true},    {"1000", "1001", true},  // no decimals
        {"4.990", "4.989", false}, {"4.990", "4.99", true},   {"4.990", "5.000", true},  // three decimals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cap) + " / " + c.lifetimeValue);
        manager.reset();
        // Only tier 999 gets a price, the one of the interstitial. The gift ad's tier 1999 has
        // none, which the last two checks rely on.
        purchases.prices = {{999, D(c.cap)}};
        purchases.lifetimeValue = D(c.lifetimeValue);
        AdManager& ads = Start();
        const IVideoAdDescription& interstitial =
            *DescriptionDatabase::instance().FindDescription<InterstitialVideoAdItemDescription>(kInterstitial);
        EXPECT_EQ(ads.IsCapReached(interstitial), c.reached);
        EXPECT_EQ(ads.removeInterstitialAdsLocalCurrencyPrice(), D(c.cap));
        // Without a price for its tier an ad has no cap and never reaches it.
        EXPECT_FALSE(ads.IsCapReached(Gift()));
        EXPECT_FALSE(ads.removeRewardedAdsLocalCurrencyPrice().has_value());
    }
}

TEST_F(AdManagerTest, AReachedCapGrantsTheRewardWithoutAnAd) {
    // Tier 1999 is the gift ad's, and a lifetime value equal to its price already counts as
    // reached.
    purchases.prices = {{1999, D("20")}};
    purchases.lifetimeValue = D("20");
    AdManager& ads = Start();
    std::vector<bool> results;
    ads.TryShowRewardedVideoAd(Gift(), [&](bool grant, std::shared_ptr<const IImpressionData> data) {
        results.push_back(grant);
        EXPECT_EQ(data, nullptr);
    });
    // The caller gets its answer before TryShowRewardedVideoAd returns, with no impression data as
    // nothing was shown. Consent, cancel menu, analytics and view count are all skipped.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(privacy.requests, 0);
    EXPECT_EQ(menus.cancelMenusOpened, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(AdViews(), 0);
    // The empty check comes first because back() on an empty vector is undefined.
    EXPECT_TRUE(Provider(kSecond)->calls.empty() || Provider(kSecond)->calls.back() != "rewarded");
}

TEST_F(AdManagerTest, APurchaseCrossingCapsQueuesTheInterstitialAndOneRewardedConfirmation) {
    purchases.prices = {{999, D("10")}, {1999, D("20")}, {4999, D("30")}};
    // The value of 5 is below all three caps, and the later 40 is above them all. Gift and boost
    // share the rewarded category, so three crossed caps queue only two confirmations.
    purchases.lifetimeValue = D("5");
    AdManager& ads = Start();
    struct Case {
        const char* name;
        std::optional<std::string> error;
        bool hasMetadata;
        size_t queued;
    };
    // The order of the cases matters. The first two already show the higher value but must not
    // take it over, or the granted purchase would find the caps reached before and queue nothing.
    for (const Case& c : {Case{"failed", std::string("Declined"), true, 0}, Case{"without metadata", {}, false, 0},
                          Case{"granted", {}, true, 2}}) {
        SCOPED_TRACE(c.name);
        purchases.lifetimeValue = D("40");
        purchases.PurchaseCompletedEvent.Invoke(c.error, c.hasMetadata);
        EXPECT_EQ(queue.queued.size(), c.queued);
    }
    ASSERT_EQ(queue.queued.size(), 2u);
    // The cast to a reference throws if the queued action is of another type, so a wrong action
    // fails the test as well.
    EXPECT_EQ(dynamic_cast<RemoveAdsAction&>(*queue.queued[0]).category, AdTypeCategory::Interstitial);
    EXPECT_EQ(dynamic_cast<RemoveAdsAction&>(*queue.queued[1]).category, AdTypeCategory::Rewarded);
    EXPECT_EQ(ads.localCurrencyLifetimeValue(), D("40"));
    // Already above every cap: the next purchase queues nothing.
    purchases.lifetimeValue = D("50");
    purchases.PurchaseCompletedEvent.Invoke(std::nullopt, true);
    EXPECT_EQ(queue.queued.size(), 2u);
}

TEST_F(AdManagerTest, ARewardedAdAsksConsentKeepsConnectionsAliveAndCountsItsView) {
    struct Case {
        const char* name;
        const char* error;  // nullptr: the view callback answers
        bool completed;
    };
    int views = 0;
    // The saved view count is not reset between the cases and reaches 1, 2 and 3. A skipped and a
    // failed ad count as views just like a completed one.
    for (const Case c : {Case{"completed", nullptr, true}, Case{"skipped", nullptr, false},
                         Case{"failed", "No reward given (likely skipped ad)", false}}) {
        SCOPED_TRACE(c.name);
        manager.reset();
        keepAlive.calls.clear();
        // Assigned in place, so the address handed to the next manager stays the same while the
        // recorded calls start empty.
        menus = Menus();
        privacy.requests = 0;
        AdManager& ads = Start();
        std::vector<std::string> viewed;
        engine::Subscription sub = ads.AdViewedEvent.Subscribe(
            [&](AdTypeCategory category, bool completed) {
                viewed.push_back(std::string(engine::EnumName(category)) + (completed ? " completed" : " not"));
            });
        std::vector<bool> results;
        ads.TryShowRewardedVideoAd(Gift(), [&](bool grant, std::shared_ptr<const IImpressionData>) {
            results.push_back(grant);
        });
        EXPECT_EQ(privacy.requests, 1);
        EXPECT_EQ(menus.cancelMenusOpened, 1);
        // The preferred network serves it.
        ScriptedAdProvider* provider = Provider(kSecond);
        ASSERT_EQ(provider->calls.back(), "rewarded");
        EXPECT_EQ(keepAlive.calls, std::vector<bool>{true});
        EXPECT_EQ(events, std::vector<std::string>{R"(adStart{"adType":"freegems"})"});
        // Cleared so that the failure branch can expect the error event alone.
        events.clear();
        if (c.error == nullptr) {
            provider->Finish(c.completed);
        } else {
            provider->Fail(c.error);
            EXPECT_EQ(events, std::vector<std::string>{
                                  R"x(adError{"adType":"freegems","errorMessage":"No reward given (likely skipped ad)"})x"});
            ASSERT_EQ(menus.errors.size(), 1u);
            EXPECT_TRUE(results.empty()) << "the player confirms the error first";
            // On a failure the result waits for the error menu, and only confirming it runs the
            // callback, with false.
            menus.confirm();
        }
        ++views;
        EXPECT_EQ(results, std::vector<bool>{c.completed});
        EXPECT_EQ(AdViews(), views);
        EXPECT_EQ(menus.cancelMenusClosed, 1);
        // The keep-alive must be switched off however the ad ended, and only once.
        EXPECT_EQ(keepAlive.calls, (std::vector<bool>{true, false}));
        EXPECT_EQ(viewed, std::vector<std::string>{std::string("Rewarded ") + (c.completed ? "completed" : "not")});
        EXPECT_EQ(ads.adState(), nullptr);
        // A late second answer of the same show changes nothing.
        if (provider->viewCallback) provider->Finish(true);
        EXPECT_EQ(AdViews(), views);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(AdManagerTest, TheCancelMenuCancelsOnTheServingProviderAndConsentComesBeforeTheAd) {
    // The fake keeps the consent callback instead of running it, and held() runs it later as if
    // the player had just answered.
    privacy.hold = true;
    AdManager& ads = Start();
    std::vector<bool> results;
    ads.TryShowRewardedVideoAd(Gift(), [&](bool grant, std::shared_ptr<const IImpressionData>) {
        results.push_back(grant);
    });
    EXPECT_EQ(Provider(kSecond)->calls.back(), "preload") << "no ad before the consent is settled";
    // The ad state is set only once the consent is settled, so until then no ad counts as running.
    EXPECT_EQ(ads.adState(), nullptr);
    privacy.held();
    EXPECT_EQ(Provider(kSecond)->calls.back(), "rewarded");
    // The preferred provider is the one showing the ad, so the cancel has to reach that one.
    menus.PressCancel();
    EXPECT_EQ(Provider(kSecond)->calls.back(), "cancel");
}

TEST_F(AdManagerTest, InterstitialRules) {
    struct Case {
        const char* name;
        float gameDuration;
        bool afterCompletedRewarded;
        bool afterInterstitial;
        bool forced;
        bool shown;
    };
    // Each case differs from an allowed one by a single condition. The first shows that the
    // minimum of 60 seconds is inclusive, and the last that forceInterstitials overrides the
    // period.
    const Case cases[] = {
        {"exactly the minimum length", 60.0f, false, false, false, true},
        {"a shorter match", 59.0f, false, false, false, false},
        {"right after a completed rewarded ad", 120.0f, true, false, false, false},
        {"a second one in the period", 120.0f, false, true, false, false},
        {"a second one, forced", 120.0f, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.reset();
        // The start times are saved in the prefs and would otherwise block the next case. They are
        // cleared after the old manager is gone and before Start makes the new one.
        Prefs::DeletePref(PrefName::InterstitialStartTime);
        Prefs::DeletePref(PrefName::RewardedAdStartTime);
        Prefs::SetInt(PrefName::AdViews, 0);
        user = std::make_unique<BrenmoorLocalUser>();
        loading.calls.clear();
        AdManager& ads = Start();
        ScriptedAdProvider* provider = Provider(kSecond);
        if (c.afterCompletedRewarded) {
            // A null callback is accepted, and the view is still recorded.
            ads.TryShowRewardedVideoAd(Gift(), nullptr);
            provider->Finish(true);
        }
        if (c.afterInterstitial) {
            ads.TryShowInterstitial(120.0f, nullptr);
            provider->Finish(true);
        }
        const int viewsBefore = AdViews();
        const DateTime periodBefore = ads.interstitialVideoAdItem()->resetAppointment.startTime;
        // Ten seconds keep the case inside both the 300 seconds after a rewarded ad and the 900
        // seconds of the period. They also set the current time apart from the old period start,
        // so the checks at the end can tell whether it moved.
        clock.now = clock.now.AddSeconds(10);
        ads.forceInterstitials = c.forced;
        events.clear();
        std::vector<bool> results;
        ads.TryShowInterstitial(c.gameDuration, [&](bool completed) { results.push_back(completed); });
        if (!c.shown) {
            // A refused interstitial answers true at once, since the caller only waits to
            // continue. It leaves no view and no event behind.
            EXPECT_EQ(results, std::vector<bool>{true}) << "the caller goes on as after an ad";
            EXPECT_EQ(AdViews(), viewsBefore);
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(provider->calls.back(), "interstitial");
        // The loading screen covers the game while the ad runs and must be hidden again when it
        // ends.
        EXPECT_EQ(loading.calls.back(), "show");
        provider->Finish(true);
        EXPECT_EQ(results, std::vector<bool>{true});
        EXPECT_EQ(loading.calls.back(), "hide");
        EXPECT_EQ(AdViews(), viewsBefore + 1);
        EXPECT_EQ(events.back(), R"(adView{"adCompleted":"True","adType":"interstitial"})");
        const DateTime period = ads.interstitialVideoAdItem()->resetAppointment.startTime;
        if (c.forced) {
            EXPECT_EQ(period, periodBefore) << "a forced view does not move the period";
        } else {
            // An ordinary view starts the period anew at the current time, and the next 900
            // seconds are counted from there.
            EXPECT_EQ(period, clock.now);
        }
    }
}

TEST_F(AdManagerTest, AFailedInterstitialIsAViewNotCompletedWithoutAMenu) {
    AdManager& ads = Start();
    std::vector<bool> results;
    ads.TryShowInterstitial(120.0f, [&](bool completed) { results.push_back(completed); });
    // Unlike a rewarded ad, a failed interstitial shows no error menu to confirm, so the callback
    // gets its false straight away.
    Provider(kSecond)->Fail("Ad not loaded");
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(menus.errors.empty());
    EXPECT_EQ(AdViews(), 1);
}

TEST_F(AdManagerTest, AnAdThatEndsInTheBackgroundIsFinalisedOnTheReturn) {
    AdManager& ads = Start();
    std::vector<bool> results;
    ads.TryShowRewardedVideoAd(Gift(), [&](bool grant, std::shared_ptr<const IImpressionData>) {
        results.push_back(grant);
    });
    ScriptedAdProvider* provider = Provider(kSecond);
    ads.OnApplicationBackground();
    EXPECT_TRUE(ads.backgrounded());
    provider->Finish(true);
    // The end of the ad is handled in two parts. The view is counted at once, while the callback
    // and the end of the keep-alive wait until the game is in the foreground again.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(AdViews(), 1) << "the view has ended";
    EXPECT_EQ(keepAlive.calls, std::vector<bool>{true}) << "still kept alive";
    ads.OnApplicationForeground();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(keepAlive.calls, (std::vector<bool>{true, false}));
    // The show itself logs three calls, so three entries from the end exist, and the start-up
    // calls before them do not matter.
    const std::vector<std::string> tail(provider->calls.end() - 3, provider->calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"rewarded", "background", "foreground"}));
    // Without an ad the transitions are not forwarded.
    ads.OnApplicationBackground();
    // The flag stays false as well, so an ad shown later does not wait for a return to the
    // foreground.
    EXPECT_FALSE(ads.backgrounded());
}

TEST_F(AdManagerTest, WithoutAnyProviderRewardedCallersAreRefusedAndInterstitialCallersGoOn) {
    InstallDatabase(kLinks, Records(false, false));
    AdManager& ads = Start();
    // Both networks must report their failure. After that the manager has finished starting but
    // has no provider left to serve an ad.
    Provider(kFirst)->Report(false);
    Provider(kSecond)->Report(false);
    std::vector<std::string> results;
    ads.TryShowRewardedVideoAd(Gift(), [&](bool grant, std::shared_ptr<const IImpressionData>) {
        results.push_back(grant ? "granted" : "refused");
    });
    ads.TryShowInterstitial(120.0f, [&](bool completed) { results.push_back(completed ? "go on" : "stop"); });
    // The two answers differ on purpose: a reward is not given without an ad, but a player who
    // only waits for an interstitial to pass must not be held up.
    EXPECT_EQ(results, (std::vector<std::string>{"refused", "go on"}));
    // Availability is checked before the consent, so the player is not asked about an ad that
    // cannot be shown.
    EXPECT_EQ(privacy.requests, 0);
}

}  // namespace
}  // namespace brenmoor

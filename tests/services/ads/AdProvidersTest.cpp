/*
 * Drives the AppLovin provider against a scripted SDK and the simulated provider against scripted
 * random numbers, with time moved on by stepping engine frames. The fixture puts its SDK and local
 * user into the shared AdProviderServices, from which a provider made later gets them, and takes
 * them out again at the end. Shows report through the View and Error callbacks into one list of
 * texts, so a test can check both what was answered and how often.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "menus/ads/AdPrivacyMenus.h"
#include "services/ads/AdProviderServices.h"
#include "services/ads/AppLovinAdProvider.h"
#include "services/ads/FakeAdProvider.h"
#include "services/adsdk/AdMediationSdk.h"
#include "services/ads/AdTestSupport.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

using LoadOutcome = ScriptedAdMediationSdk::LoadOutcome;
using ShowOutcome = ScriptedAdMediationSdk::ShowOutcome;

class AdProvidersTest : public engine::testing::EngineTest {
protected:
    AdProvidersTest() {
        // A host destroyed with an earlier engine is allowed again, as at process start.
        CoroutineManager::ClearDestroyed();
        AdProviderServices::Get().mediationSdk = &sdk();
        // Reads userReady at each call, so a test can let the user appear while a provider is
        // already waiting.
        AdProviderServices::Get().localUserOf = [this](IAccountManager*) -> LocalUser* {
            return userReady ? &user : nullptr;
        };
        description.id = 92001;
        description.sdkKey = "key-1";
        description.rewardedVideoAdUnitDefinitions.push_back({"rw-1", "ios-rw", {}});
        description.interstitialVideoAdUnitDefinitions.push_back({"is-1", "ios-is", {}});
    }
    ~AdProvidersTest() override {
        // The provider goes first, while the SDK and the services it was started with still exist.
        // Resetting the table then drops its pointers into this fixture.
        provider.reset();
        AdProviderServices::Get() = AdProviderServices();
    }
    void Seconds(double seconds) {
        // Steps whole frames of 1/60 s. The 1e-9 absorbs the rounding error that builds up in t,
        // so that 0.1 s gives 6 frames and not a seventh.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) engine.Step(1.0f / 60.0f);
    }
    AppLovinAdProvider& Make() {
        provider = std::make_unique<AppLovinAdProvider>(&description, &privacy, nullptr);
        return *provider;
    }
    ScriptedAdMediationSdk& sdk() { return *sdk_; }
    // A fresh device SDK for the next provider.
    void ResetSdk() {
        // The old provider has to be gone before its SDK is replaced, or it would be left with a
        // pointer to a destroyed object. The new SDK also starts with an empty call list, so
        // counts begin at zero.
        provider.reset();
        sdk_ = std::make_unique<ScriptedAdMediationSdk>();
        AdProviderServices::Get().mediationSdk = sdk_.get();
    }
    int Count(const std::string& call) { return static_cast<int>(std::count(sdk().calls.begin(), sdk().calls.end(), call)); }
    // Every result of a show, as "view true", "view false" or the error's text.
    AdViewCallback View() {
        return [this](bool completed, std::shared_ptr<const IImpressionData> data) {
            results.push_back(completed ? "view true" : "view false");
            impression = std::move(data);
        };
    }
    AdErrorCallback Error() {
        return [this](const std::string& error) { results.push_back(error); };
    }

    std::unique_ptr<ScriptedAdMediationSdk> sdk_ = std::make_unique<ScriptedAdMediationSdk>();
    ad_testing::Privacy privacy;
    BrenmoorLocalUser user;
    bool userReady = true;
    AppLovinAdProviderDescription description;
    std::unique_ptr<AppLovinAdProvider> provider;
    // Filled by both the view and the error callback, so a size of one means that just one of the
    // two ran, and ran once.
    std::vector<std::string> results;
    std::shared_ptr<const IImpressionData> impression;
};

TEST_F(AdProvidersTest, TheMediationProviderStartsTheSdkOnceTheUserIsKnown) {
    userReady = false;
    privacy.gdpr = false;
    // The region flag starts as false and the SDK's configuration says Gdpr, so the later check on
    // isInGdprRegion passes only if the start carried the SDK's answer over to the privacy object.
    sdk().configuration.consentFlowUserGeography = ConsentFlowUserGeography::Gdpr;
    int initialized = 0;
    AppLovinAdProvider& mediation = Make();
    // Subscribed while the user is still missing, so the event cannot have been raised before the
    // counter listens.
    engine::Subscription sub = mediation.InitializedEvent().Subscribe([&](IAdProvider*) { ++initialized; });
    Seconds(1.0);
    EXPECT_TRUE(sdk().calls.empty()) << "waits for the local user";
    EXPECT_FALSE(mediation.initialized());
    userReady = true;
    Seconds(0.2);
    EXPECT_EQ(sdk().calls, (std::vector<std::string>{"SetSdkKey key-1", "SetExtraParameter disable_all_logs=true",
                                                   "InitializeSdk rw-1 is-1"}));
    EXPECT_TRUE(privacy.isInGdprRegion());
    EXPECT_EQ(privacy.consentAnswers, std::vector<bool>{true});
    EXPECT_TRUE(mediation.initialized());
    EXPECT_EQ(initialized, 1);
    // One ad for each of the two unit definitions set up by the fixture, rewarded and
    // interstitial.
    EXPECT_EQ(mediation.videoAds().size(), 2u);
    mediation.Preload();
    EXPECT_EQ(Count("LoadRewardedAd rw-1"), 1);
    EXPECT_EQ(Count("LoadInterstitial is-1"), 1);
    mediation.Preload();
    EXPECT_EQ(Count("LoadRewardedAd rw-1"), 1) << "a loaded ad is not loaded again";
}

TEST_F(AdProvidersTest, AProviderWaitingForTheUserStopsWhenDestroyed) {
    userReady = false;
    AppLovinAdProvider& mediation = Make();
    Seconds(0.5);
    mediation.Destroy();
    // The user appears only after Destroy. A wait that was still running would now start the SDK
    // and leave its calls in the list.
    userReady = true;
    Seconds(1.0);
    EXPECT_TRUE(sdk().calls.empty());
    EXPECT_FALSE(mediation.initialized());
    // An idle SDK alone would not show that the waiting routine ended; it could still be polling.
    // The count of zero does.
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(AdProvidersTest, EveryShowGivesExactlyOneResult) {
    struct Case {
        const char* name;
        bool rewarded;
        std::vector<LoadOutcome> loads;  // the preload first, then any reload
        std::vector<ShowOutcome> shows;
        // What the test does while the show waits: answer the load (success/failure) after
        // `answerAfter` seconds, or nothing (-1).
        double answerAfter;
        bool answerSuccess;
        // Time from the show to its expected result, with answerAfter included: an answer at 2.0 s
        // and a wait of 2.2 s leave 0.2 s for the result to arrive.
        double waitSeconds;
        std::string result;
    };
    const Case cases[] = {
        {"loaded and watched to its end", true, {}, {ShowOutcome::HiddenWithReward}, -1, false, 0.1, "view true"},
        {"skipped", true, {}, {ShowOutcome::HiddenWithoutReward}, -1, false, 0.1,
         "No reward given (likely skipped ad)"},
        {"display failure then hidden", true, {}, {ShowOutcome::DisplayFailedThenHidden}, -1, false, 0.1,
         "Failed to display ad: Code: -23, Message: Display failed"},
        {"an interstitial closed", false, {}, {ShowOutcome::HiddenWithoutReward}, -1, false, 0.1, "view true"},
        {"load in flight", true, {LoadOutcome::NoAnswer}, {ShowOutcome::HiddenWithReward}, 2.0, true, 2.2,
         "view true"},
        {"early load failure", true, {LoadOutcome::NoAnswer}, {}, 1.0, false, 1.2, "Ad not loaded"},
        {"no answer within 8 s", true, {LoadOutcome::NoAnswer}, {}, -1, false, 8.2, "Ad load timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSdk();
        results.clear();
        // The scripts must be in place before Preload, which uses up the first load outcome. Cases
        // with an empty list rely on the SDK's default, a load that succeeds.
        sdk().loadOutcomes.assign(c.loads.begin(), c.loads.end());
        sdk().showOutcomes.assign(c.shows.begin(), c.shows.end());
        AppLovinAdProvider& mediation = Make();
        // No frame has been stepped yet: with the user already known, the provider starts while it
        // is being made.
        ASSERT_TRUE(mediation.initialized());
        mediation.Preload();
        if (c.rewarded) mediation.TryShowRewardedAd(View(), Error());
        else
            mediation.TryShowInterstitialAd(View(), Error());
        if (c.answerAfter >= 0) {
            Seconds(c.answerAfter);
            EXPECT_TRUE(results.empty());
            EXPECT_EQ(Count("LoadRewardedAd rw-1"), 1) << "a show during a load waits for it";
            sdk().CompleteLoad(true, "rw-1", c.answerSuccess);
        } else if (c.result == "Ad load timed out") {
            // Stops just short of the 8 s limit. Nothing may have come by 7.9 s, and the 0.3 s
            // left of the 8.2 s must bring the timeout.
            Seconds(7.9);
            EXPECT_TRUE(results.empty());
        }
        // Takes off the time already stepped, so that the total matches waitSeconds. The max turns
        // an answerAfter of -1 into 0; without it a wait of 0.1 s would become 1.1 s.
        Seconds(c.waitSeconds - (c.result == "Ad load timed out" ? 7.9 : std::max(c.answerAfter, 0.0)));
        EXPECT_EQ(results, std::vector<std::string>{c.result});
        if (c.result == "view true") {
            EXPECT_NE(impression, nullptr);
        }
        // Late notifications of the same show answer nothing more.
        sdk().rewarded.HiddenEvent.Invoke("rw-1", AdSdkAdInfo{});
        sdk().interstitial.HiddenEvent.Invoke("is-1", AdSdkAdInfo{});
        // Longer than the 8 s load limit, so a timeout left running after the answer would fire
        // here and add a second result.
        Seconds(9.0);
        EXPECT_EQ(results.size(), 1u);
        provider.reset();
    }
}

TEST_F(AdProvidersTest, ImpressionDataKeepsEarlierValuesAndALoadedAdTheSdkDoesNotHaveIsNotReady) {
    AppLovinImpressionData data(nullptr, nullptr);
    data.CopyFrom(AdSdkAdInfo{"rw-1", "Net", "placement", "creative", 0.25, "exact", "dsp"});
    // An update with empty texts and zero revenue counts as carrying no news: the network, the
    // 0.25 and the precision from the first copy must survive it.
    data.CopyFrom(AdSdkAdInfo{"", "", "", "", 0.0, "", ""});
    EXPECT_EQ(data.networkName, "Net");
    EXPECT_DOUBLE_EQ(data.revenue, 0.25);
    EXPECT_EQ(data.revenuePrecision, "exact");
    EXPECT_EQ(data.currencyCode, "USD");

    AppLovinAdProvider& mediation = Make();
    mediation.Preload();
    // Set after the preload, so the provider holds an ad it believes loaded while the SDK denies
    // having it. The error arrives within the show call, without a frame in between.
    sdk().SetNotReady("rw-1");
    mediation.TryShowRewardedAd(View(), Error());
    EXPECT_EQ(results, std::vector<std::string>{"Ad not ready"});
    // Cancelling an ad on the mediation network leaves it running.
    results.clear();
    ResetSdk();
    // With no answer scripted, the show stays open, and a result in the list could only come from
    // the cancel.
    sdk().showOutcomes = {ShowOutcome::NoAnswer};
    AppLovinAdProvider& second = Make();
    second.Preload();
    second.TryShowRewardedAd(View(), Error());
    second.TryCancelRewardedAd();
    EXPECT_TRUE(results.empty());
}

TEST_F(AdProvidersTest, TheSimulatedProviderPlaysTheFakeAdTemplate) {
    RegisterAdPrivacyMenuTemplates();
    FakeAdProviderDescription fake;
    fake.id = 92002;
    struct Case {
        const char* name;
        // Decides whether the simulated show fails: a draw of 0.05 leads to the error and 0.5 to
        // an ad on screen.
        float errorDraw;
        bool rewarded;
        bool cancel;
        std::string result;
    };
    const Case cases[] = {
        {"watched to its end", 0.5f, true, false, "view true"},
        {"skipped interstitial", 0.5f, false, false, "view false"},
        {"the simulated failure", 0.05f, true, false, "SomeError"},
        {"cancelled while on screen", 0.5f, true, true, "view false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        engine::ScriptedRandomSource random;
        // The integer 7 becomes the delay in seconds before the ad appears, which is why the
        // checks below sit at 6.9 s and at 7.1 s.
        random.PushInt(7).PushValue(c.errorDraw);
        // Installed before the provider is made, so its draws come from the script, and removed at
        // the end of each case.
        engine::ScopedRandomSource scoped(random);
        std::unique_ptr<IAdProvider> simulated = fake.CreateAdProvider(&privacy, nullptr);
        EXPECT_TRUE(simulated->initialized());
        if (c.rewarded) simulated->TryShowRewardedAd(View(), Error());
        else
            simulated->TryShowInterstitialAd(View(), Error());
        Seconds(6.9);
        EXPECT_EQ(engine::FindObjectOfType<FakeAdView>(), nullptr);
        Seconds(0.2);
        FakeAdView* view = engine::FindObjectOfType<FakeAdView>();
        if (c.result == "SomeError") {
            EXPECT_EQ(view, nullptr);
        } else {
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->skipButton.Get() != nullptr, !c.rewarded) << "only interstitials may be skipped";
            if (c.cancel) simulated->TryCancelRewardedAd();
            else
                view->Finish(c.result == "view true");
        }
        // One more frame lets the closed view disappear before the lookup that expects none.
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(results, std::vector<std::string>{c.result});
        EXPECT_EQ(engine::FindObjectOfType<FakeAdView>(), nullptr);
    }
}

}  // namespace
}  // namespace brenmoor

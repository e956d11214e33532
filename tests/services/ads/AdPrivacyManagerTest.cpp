/*
 * Checks when AdPrivacyManager decides that consent has to be asked for. Each test builds a
 * manager over an AndroidAdPrivacyManager that carries the wanted settings, writes the ad view
 * count to the preferences, and then asks for the decision or triggers the request. The consent
 * menu is replaced by a lambda, so no real menu opens.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "data/saves/Prefs.h"
#include "services/AnalyticsTestSupport.h"
#include "services/ads/AdPrivacyManager.h"

namespace brenmoor {
namespace {

class AdPrivacyManagerTest : public ::testing::Test {
protected:
    // The opener sits behind a static accessor and so outlives the test, while the lambda stored
    // there captures locals by reference. Clearing it keeps a later test from calling into
    // variables that are gone.
    ~AdPrivacyManagerTest() override { AdPrivacyManager::consentMenuOpener() = nullptr; }

    static std::unique_ptr<AdPrivacyManager> Make(PlatformAdSettings settings, bool firstLaunch = false) {
        auto platform = std::make_unique<AndroidAdPrivacyManager>();
        platform->SetSettings(settings);
        return std::make_unique<AdPrivacyManager>(std::move(platform), firstLaunch);
    }
    static PlatformAdSettings Asking(int32_t interval) {
        PlatformAdSettings settings;
        settings.enabled = true;
        settings.requireConsent = true;
        settings.showGamePopupBeforeNativePopup = true;
        settings.requestConsentEveryXAds = interval;
        return settings;
    }

    testing::ScopedPrefs prefs;
};

TEST_F(AdPrivacyManagerTest, WithoutARequiredConsentNothingIsAsked) {
    PlatformAdSettings settings = Asking(1);
    // Everything else invites a question here: interval 1, three ad views and a first launch. Only
    // this switch holds it back.
    settings.requireConsent = false;
    settings.requestConsentOnFirstLaunch = true;
    std::unique_ptr<AdPrivacyManager> manager = Make(settings, true);
    Prefs::SetInt(PrefName::AdViews, 3);
    EXPECT_TRUE(manager->consented());
    EXPECT_FALSE(manager->ShouldRequestConsent());
}

TEST_F(AdPrivacyManagerTest, TheThirdOpeningOffersNeverAskAgainWithAThresholdOfTwo) {
    PlatformAdSettings settings = Asking(1);
    settings.showDoNotAskAgainAfterXAttempts = 2;
    std::unique_ptr<AdPrivacyManager> manager = Make(settings);
    std::vector<bool> offered;
    int callbacks = 0;
    AdPrivacyManager::consentMenuOpener() = [&](AdPrivacyManager&, bool allowNeverAskAgain,
                                                std::function<void()> callback) {
        offered.push_back(allowNeverAskAgain);
        callback();
    };
    Prefs::SetInt(PrefName::AdViews, 1);
    for (int i = 0; i < 4; ++i) manager->TryRequestConsent([&] { ++callbacks; });
    // The openings follow 0, 1, 2 and 3 earlier attempts, so the threshold of 2 is first met at
    // the third.
    EXPECT_EQ(offered, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(callbacks, 4);
    EXPECT_EQ(Prefs::GetInt(PrefName::PersonalizedAdRequestAttempts, 0), 4);
}

TEST_F(AdPrivacyManagerTest, AnIntervalOfMinusOneAsksAtAnyCountWithoutOverflow) {
    std::unique_ptr<AdPrivacyManager> manager = Make(Asking(-1));
    // INT_MIN is the hard case: its quotient by -1 does not fit an int, so a plain remainder with
    // this interval would be undefined behaviour.
    for (int32_t views : {1, 7, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(views);
        Prefs::SetInt(PrefName::AdViews, views);
        EXPECT_TRUE(manager->ShouldRequestConsent());
    }
}

}  // namespace
}  // namespace brenmoor

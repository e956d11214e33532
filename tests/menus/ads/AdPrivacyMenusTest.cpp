/*
 * Runs the ad consent flow from the request to the stored answer, using a real AdPrivacyManager
 * over an Android platform manager, with preferences kept in a temporary directory. A request
 * opens the game's consent menu or goes to the platform, depending on the settings; the answer
 * comes back through a callback, a consent event and the preferences. The ad view count, the
 * attempt count and the stored refusal decide whether the next request is made. A separate fixture
 * covers the fake ad view, which reports its result and then removes itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/ui/Toggle.h"
#include "menus/ads/AdPrivacyMenus.h"
#include "services/ads/AdPrivacyManager.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/StandardMenus.h"

using namespace brenmoor;

namespace {

// Holds one manager whose settings ask at each second ad view through the game's own menu. Tests
// that need other settings build their own manager or change these through the platform pointer.
class AdPrivacyMenusTest : public engine::testing::EngineTest {
protected:
    static constexpr const char* ROOT = "Test/AdPrivacyRoot";

    // The process id in the directory name keeps test processes running side by side out of each
    // other's preferences.
    AdPrivacyMenusTest() : dir(std::filesystem::temp_directory_path() / ("adprivacy_" + std::to_string(::getpid()))) {
        store = std::make_unique<engine::Preferences>(dir);
        // Preferences are attached before the menus and the manager are made, so whatever these
        // read or write lands in the temporary store.
        Prefs::Attach(store.get());
        engine::PlatformRuntime::Reset();
        // A template has to be registered under its address before MenuBase::Create can build a
        // menu from it.
        RegisterPlainMenuTemplate(ROOT);
        RegisterAdPrivacyMenuTemplates();
        root = MenuBase::Create(ROOT, nullptr, false);
        auto made = std::make_unique<AndroidAdPrivacyManager>();
        // The raw pointer is taken before ownership moves into the manager below; it stays valid
        // as long as the manager keeps the platform object, and lets a test change the settings
        // later.
        platform = made.get();
        PlatformAdSettings settings;
        settings.enabled = true;
        settings.requireConsent = true;
        settings.showGamePopupBeforeNativePopup = true;
        // With 1 here, a menu opened at an attempt count of 0 hides the toggle, and one opened at
        // a count of 1 offers it.
        settings.showDoNotAskAgainAfterXAttempts = 1;
        settings.requestConsentEveryXAds = 2;
        platform->SetSettings(settings);
        manager = std::make_unique<AdPrivacyManager>(std::move(made));
        // Announced answers are collected in order, so a test can tell a missing or doubled
        // announcement from a wrong value.
        consent = manager->ConsentChangedEvent().Subscribe([this](bool c) { announced.push_back(c); });
        // The hook passes the manager, the flag and the callback on to the real menu class, so the
        // tests drive the actual menu and not a stand-alone double.
        AdPrivacyManager::consentMenuOpener() = [](AdPrivacyManager& m, bool allow, std::function<void()> callback) {
            AdPrivacyConsentMenu::Create(&m, allow, std::move(callback));
        };
    }
    // The hooks are static and outlive the fixture, and one test stores a lambda that captures it,
    // so both are cleared. This body runs before the members are destroyed: the subscription ends
    // while the manager still exists, and Prefs lets go of the store before the store is freed.
    ~AdPrivacyMenusTest() override {
        AdPrivacyManager::consentMenuOpener() = nullptr;
        AdPrivacyConsentButton::managerSource() = nullptr;
        consent.Unsubscribe();
        Prefs::Attach(nullptr);
        std::filesystem::remove_all(dir);
    }
    void Frame() { engine.Step(1.0f / 60.0f); }
    // Returns null when the request opened no consent menu, because the top menu is then the plain
    // root and the cast fails. The callback adds to the shared counter, which therefore grows over
    // several openings.
    AdPrivacyConsentMenu* OpenMenu() {
        manager->TryRequestConsent([this] { ++callbacks; });
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? dynamic_cast<AdPrivacyConsentMenu*>(top) : nullptr;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> store;
    MenuBase* root = nullptr;
    AndroidAdPrivacyManager* platform = nullptr;
    std::unique_ptr<AdPrivacyManager> manager;
    engine::Subscription consent;
    std::vector<bool> announced;
    int callbacks = 0;
};

// Each row answers twice, first with the toggle hidden and then with it offered, because the
// stored refusal depends on whether the toggle could be seen.
TEST_F(AdPrivacyMenusTest, TheAnswerIsAnnouncedAndTheNeverChoiceStored) {
    struct Case {
        const char* name;
        bool consented;
        bool trackingLimited;
        bool toggleOn;
        bool announced;
    };
    // The announced value is the answer combined with the device setting: accepting while tracking
    // is limited still announces false. The toggle is independent of the answer, so accepting with
    // it on also stores the refusal of further requests.
    const Case cases[] = {
        {"accepted, tracking allowed", true, false, false, true},
        {"accepted, tracking limited", true, true, false, false},
        {"declined", false, false, false, false},
        {"declined, never again", false, false, true, false},
        {"accepted, never again", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store, so what the previous row left must go first: a kept refusal
        // would stop the request, and a kept attempt count would show the toggle too early.
        Prefs::DeletePref(PrefName::PersonalizedAdsNever);
        // Two views match the interval of 2 from the fixture, so a request is due.
        Prefs::SetInt(PrefName::AdViews, 2);
        Prefs::SetInt(PrefName::PersonalizedAdRequestAttempts, 0);
        engine::PlatformRuntime::Get().device.limitAdTracking = c.trackingLimited;
        engine::PlatformRuntime::Get().device.advertisingId = "ad-id";
        announced.clear();
        callbacks = 0;

        ASSERT_TRUE(manager->ShouldRequestConsent());
        AdPrivacyConsentMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(root->gameObject().activeSelf());
        // The first opening does not offer "never ask again"; the count grows.
        EXPECT_FALSE(menu->neverAskAgainToggle.Get()->gameObject().activeSelf());
        EXPECT_EQ(Prefs::GetInt(PrefName::PersonalizedAdRequestAttempts, 0), 1);
        // Switched on although hidden, to show that Complete looks at the toggle's visibility as
        // well as its state.
        menu->neverAskAgainToggle.Get()->SetIsOn(true);
        menu->Complete(c.consented);
        // A hidden toggle counts as off.
        EXPECT_FALSE(Prefs::Has(PrefName::PersonalizedAdsNever));
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(announced, std::vector<bool>{c.announced});
        // The answered menu is gone and the root is on top again once a frame has passed.
        Frame();
        EXPECT_EQ(MenuBase::topMenu(), root);

        // The second opening offers it.
        announced.clear();
        menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->neverAskAgainToggle.Get()->gameObject().activeSelf());
        menu->neverAskAgainToggle.Get()->SetIsOn(c.toggleOn);
        menu->Complete(c.consented);
        menu->Complete(!c.consented);  // the other button in the same frame changes nothing
        // One call from the first opening and one from this one; the repeated Complete must not
        // make it 3.
        EXPECT_EQ(callbacks, 2);
        EXPECT_EQ(announced, std::vector<bool>{c.announced});
        EXPECT_EQ(Prefs::Has(PrefName::PersonalizedAdsNever), c.toggleOn);
        if (c.toggleOn) {
            EXPECT_EQ(Prefs::GetInt(PrefName::PersonalizedAdsNever, 0), 1);
        }
        // The view count is still 2, so a request remains due unless the refusal was stored.
        EXPECT_EQ(manager->ShouldRequestConsent(), !c.toggleOn);
        // The menu's answer reaches the listeners only; consent is recorded by the button.
        EXPECT_FALSE(manager->consented());
        Frame();
        EXPECT_EQ(MenuBase::topMenu(), root);
    }
}

// The button hides its whole row when clicked, and the click itself records the consent, unlike an
// answer in the menu.
TEST_F(AdPrivacyMenusTest, TheConsentButtonShowsUntilTrackingIsEnabled) {
    // The source is set before the component is added, since the button already holds its manager
    // when AddComponent returns.
    AdPrivacyConsentButton::managerSource() = [this]() -> IAdPrivacyManager* { return manager.get(); };
    engine::GameObject* row = engine::GameObject::Create("ConsentRow");
    auto* button = engine::GameObject::Create("ConsentButton", &row->transform())->AddComponent<AdPrivacyConsentButton>();
    EXPECT_EQ(button->adPrivacyManager, manager.get());
    EXPECT_TRUE(row->activeSelf());
    EXPECT_FALSE(Prefs::Is(PrefName::PersonalizedAds, false));
    Frame();
    button->OnPointerClick();
    EXPECT_TRUE(Prefs::Is(PrefName::PersonalizedAds, false));
    EXPECT_TRUE(manager->consented());
    EXPECT_FALSE(row->activeSelf());
    EXPECT_FALSE(manager->ShouldRequestConsent());

    // Shown again when it becomes active while consent is missing.
    Prefs::Set(PrefName::PersonalizedAds, false);
    row->SetActive(true);
    EXPECT_TRUE(row->activeSelf());
}

// The opener hook is still installed here, so the root staying on top shows that no menu was
// opened. The callback must run before TryRequestConsent returns, or a caller waiting to go on
// would be held up.
TEST_F(AdPrivacyMenusTest, WithoutSettingsNoConsentIsAskedAndTheCallbackRunsAtOnce) {
    auto off = std::make_unique<AndroidAdPrivacyManager>();
    off->SetSettings(PlatformAdSettings{});
    AdPrivacyManager disabled(std::move(off), true);
    Prefs::SetInt(PrefName::AdViews, 4);
    EXPECT_FALSE(disabled.consented());
    EXPECT_FALSE(disabled.ShouldRequestConsent());
    disabled.TryRequestConsent([this] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(MenuBase::topMenu(), root);
}

TEST_F(AdPrivacyMenusTest, ConsentIsAskedAtTheCadenceOfAdViews) {
    struct Case {
        int32_t interval;
        bool firstLaunch;
        int32_t adViews;
        bool asked;
    };
    // With an interval of 3, requests fall on 3 and 6 views but not on 0, 1, 2 or 4. An interval
    // of 0 asks for nothing at 3 views, and -1 asks at both 1 and 5. The last row shows that a
    // first launch alone is no reason to ask.
    const Case cases[] = {
        {3, false, 0, false}, {3, false, 1, false}, {3, false, 2, false}, {3, false, 3, true},
        {3, false, 4, false}, {3, false, 6, true},  {0, false, 3, false}, {-1, false, 1, true},
        {-1, false, 5, true}, {3, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.interval) + " / " + std::to_string(c.adViews));
        auto made = std::make_unique<AndroidAdPrivacyManager>();
        PlatformAdSettings settings;
        settings.enabled = true;
        settings.requireConsent = true;
        settings.requestConsentEveryXAds = c.interval;
        // Settings go in before the platform object is moved into its manager, because the local
        // pointer is empty afterwards.
        made->SetSettings(settings);
        AdPrivacyManager cadence(std::move(made), c.firstLaunch);
        Prefs::SetInt(PrefName::AdViews, c.adViews);
        EXPECT_EQ(cadence.ShouldRequestConsent(), c.asked);
    }
    // The first launch asks even before any ad when the settings say so.
    auto made = std::make_unique<AndroidAdPrivacyManager>();
    PlatformAdSettings settings;
    settings.enabled = true;
    settings.requireConsent = true;
    settings.requestConsentOnFirstLaunch = true;
    made->SetSettings(settings);
    AdPrivacyManager first(std::move(made), true);
    Prefs::SetInt(PrefName::AdViews, 0);
    EXPECT_TRUE(first.ShouldRequestConsent());
}

// The replaced settings leave the game popup flag at its default, so the request bypasses the menu
// and the platform's answer arrives within the call.
TEST_F(AdPrivacyMenusTest, WithoutTheGameMenuThePlatformIsAskedOnce) {
    PlatformAdSettings settings;
    settings.enabled = true;
    settings.requireConsent = true;
    settings.requestConsentEveryXAds = 1;
    platform->SetSettings(settings);
    Prefs::SetInt(PrefName::AdViews, 1);
    engine::PlatformRuntime::Get().device.limitAdTracking = false;
    engine::PlatformRuntime::Get().device.advertisingId = "ad-id";
    manager->TryRequestConsent([this] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(announced, std::vector<bool>{true});
    EXPECT_EQ(MenuBase::topMenu(), root);
    // One view at an interval of 1 would make a request due, so the refusal comes from the stored
    // preference checked next.
    EXPECT_FALSE(manager->ShouldRequestConsent());
    EXPECT_TRUE(Prefs::Has(PrefName::PersonalizedAdsNever));
}

class FakeAdViewTest : public engine::testing::EngineTest {
protected:
    FakeAdViewTest() { RegisterAdPrivacyMenuTemplates(); }
    // The listener is added before Initialize so that a result reported from then on is recorded.
    // Results gather in a vector, which shows a second report as an extra entry.
    FakeAdView* Make(bool skipable) {
        auto* view = engine::Templates::Get().Instantiate(FakeAdView::PREFAB)->GetComponent<FakeAdView>();
        view->FinishedEvent.Add([this](bool completed, const AdImpressionData* data) {
            results.push_back(completed);
            EXPECT_EQ(data, nullptr);
        });
        view->Initialize(skipable);
        return view;
    }
    std::vector<bool> results;
};

TEST_F(FakeAdViewTest, ItReportsCompletionOrSkipOnceAndRemovesItself) {
    struct Case {
        bool skipable;
        bool completed;
    };
    // A skipable view is finished both ways; one that cannot be skipped is only run to completion.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        results.clear();
        FakeAdView* view = Make(c.skipable);
        // A weak reference is used because the skip button of a view that cannot be skipped is
        // gone after the next frame, and it then reads as null.
        engine::WeakRef<engine::GameObject> skip = view->skipButton;
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(skip.Get() != nullptr, c.skipable);
        engine::WeakRef<FakeAdView> alive(view);
        view->Finish(c.completed);
        // The opposite result in the same frame must be dropped. The view still exists at this
        // point and disappears with the next step.
        view->Finish(!c.completed);
        EXPECT_EQ(results, std::vector<bool>{c.completed});
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(alive.Get(), nullptr);
    }
}

}  // namespace

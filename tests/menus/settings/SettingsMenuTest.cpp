/*
 * Drives the settings widgets and the settings menu against a real preference store in a temporary
 * directory, with the surrounding services replaced by small recording functions. The fixture
 * attaches the store and installs the functions before a test body runs, and undoes both
 * afterwards because they are process-wide. Tests build bare game objects, act on them as a player
 * would and then read back the store, the user settings item or the recorded calls. Widgets set up
 * their state when they are enabled, so several tests switch an object off and on after filling in
 * its fields. The menu test also follows the closing event through to the analytics platform.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "data/saves/Prefs.h"
#include "data/saves/prefs/AppPrefs.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/settings/SettingsMenu.h"
#include "presentation/audio/AudioPlayer.h"
#include "services/AnalyticsTestSupport.h"
#include "services/analytics/AnalyticsUtils.h"
#include "support/EngineTestSupport.h"
#include "support/TestPaths.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"

using namespace brenmoor;

namespace {

// Owns the store, the user settings item and the records of service calls. The service functions
// capture this object, so they must not outlive it.
class SettingsMenuTest : public engine::testing::EngineTest {
protected:
    SettingsMenuTest() : item(nullptr) {
        // The process id keeps test processes that run at the same time out of each other's
        // preferences. Tests within one process share the path, which works because the destructor
        // removes the directory.
        dir = std::filesystem::temp_directory_path() / ("settings_" + std::to_string(::getpid()));
        store = std::make_unique<engine::Preferences>(dir);
        Prefs::Attach(store.get());
        // Audio switches are cached outside the store, so a value left by the previous test would
        // otherwise hide what the newly attached store holds.
        AudioPlayer::ResetPrefsCache();
        AnalyticsUtils::ClearSentEvents();
        auto& services = SettingsServices::Get();
        // Reads hasUser at each call, so a test can take the user away halfway through by clearing
        // the flag.
        services.userSettingsItem = [this] { return hasUser ? &item : nullptr; };
        services.setDisableGuildInvites = [this](bool v) { guildSwitches.push_back(v); };
        // Records the mask at the moment of sending. Later changes to the item do not alter what
        // was recorded.
        services.updateUserSettings = [this](UserSettingsItem& i) { sentSettings.push_back(i.notification); };
        services.askPostNotificationsPermission = [this] { ++permissionAsks; };
        RegisterSettingsMenuTemplate();
    }
    // The body runs before the members are destroyed, so the services and Prefs let go of this
    // object and its store while both still exist.
    ~SettingsMenuTest() override {
        SettingsServices::Get() = {};
        // The flag is static and some tests end with the menu open. Left set, it would make
        // TryCreate return null in the next test.
        SettingsMenu::isShowing = false;
        Localization::SetInstance(nullptr);
        Prefs::Attach(nullptr);
        AudioPlayer::ResetPrefsCache();
        std::filesystem::remove_all(dir);
    }
    // Advances the engine by one step of a sixtieth of a second, for work that is finished by a
    // frame and not by the call itself.
    void Frame() { engine.Step(1.0f / 60.0f); }
    // Puts the component alone on a new object. Widgets that need a sibling such as engine::Toggle
    // are built by hand in the tests instead.
    template <typename T>
    T* Add() {
        return engine::GameObject::Create("W")->AddComponent<T>();
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> store;
    UserSettingsItem item;
    bool hasUser = true;
    std::vector<bool> guildSwitches;
    std::vector<int32_t> sentSettings;
    int permissionAsks = 0;
};

// Runs different toggles through the same steps: show the default, click once, then compare the
// store, the widget and its two child objects with the opposite value.
TEST_F(SettingsMenuTest, EachToggleIsWrittenAndReadBack) {
    struct Case {
        const char* name;
        // Called twice per case, once for the widget that is clicked and once for the fresh one
        // that must find the stored value.
        std::function<ToggleButton*()> make;
        std::function<bool()> stored;
        bool initial;
    };
    // The initial column has to match the default passed in stored: sound and music start on, the
    // others off. The guild switch lives in the user's item and not in Prefs.
    const Case cases[] = {
        {"sound", [this] { auto* t = Add<AudioToggle>(); t->audioType = AudioType::Sound; return t; },
         [] { return Prefs::Is(PrefName::Sound, true); }, true},
        {"music", [this] { auto* t = Add<AudioToggle>(); t->audioType = AudioType::Music; return t; },
         [] { return Prefs::Is(PrefName::Music, true); }, true},
        {"names", [this] { return Add<HideOtherPlayerNamesToggle>(); },
         [] { return Prefs::Is(PrefName::HideOtherPlayerNames, false); }, false},
        {"pref", [this] { auto* t = Add<PrefToggleButton>(); t->pref = PrefName::DoubleTapBoost; return t; },
         [] { return Prefs::Is(PrefName::DoubleTapBoost, false); }, false},
        {"guild", [this] { return Add<DisableGuildInvitesToggle>(); }, [this] { return item.disableGuildInvites; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToggleButton* toggle = c.make();
        // The on and off objects are assigned after the component was added, so Refresh is called
        // by hand to bring them in line with the value.
        toggle->onButton = engine::GameObject::Create("On", &toggle->transform());
        toggle->offButton = engine::GameObject::Create("Off", &toggle->transform());
        toggle->Refresh();
        EXPECT_EQ(toggle->isOn(), c.initial);
        EXPECT_EQ(toggle->onButton->activeSelf(), c.initial);
        toggle->OnClick();
        EXPECT_EQ(c.stored(), !c.initial);
        EXPECT_EQ(toggle->isOn(), !c.initial);
        // The off object shows the reverse of the current value. For sound, which starts on, one
        // click turns it off and this object becomes active.
        EXPECT_EQ(toggle->offButton->activeSelf(), c.initial);
        // Without this the fresh audio widget could answer from the cache, and the check below
        // would not prove that the store was written.
        AudioPlayer::ResetPrefsCache();
        EXPECT_EQ(c.make()->isOn(), !c.initial);  // a fresh widget reads the stored value
    }
    // A single true means that the click reached the service once, and that neither refreshing nor
    // creating the second widget reported a change.
    EXPECT_EQ(guildSwitches, std::vector<bool>{true});
}

TEST_F(SettingsMenuTest, ToolkitTogglesWriteTheirPreferences) {
    auto* joystick = engine::GameObject::Create("J");
    // The engine toggle goes on first: the component added after it already has its toggle pointer
    // set, without the test assigning it.
    joystick->AddComponent<engine::Toggle>();
    auto* joystickToggle = joystick->AddComponent<StaticJoystickToggle>();
    EXPECT_FALSE(joystickToggle->toggle->isOn());
    joystickToggle->toggle->SetIsOn(true);
    EXPECT_TRUE(Prefs::Is(PrefName::JoystickStatic, false));

    auto* check = engine::GameObject::Create("C");
    check->AddComponent<engine::Toggle>();
    auto* pref = check->AddComponent<PlayerPrefToggle>();
    pref->playerPref = PrefName::ActionFlipped;
    pref->toggle->SetIsOn(true);
    // The toggle is switched before the click is reported, and the store is checked only after
    // both steps.
    pref->OnPointerClick();
    EXPECT_TRUE(Prefs::Is(PrefName::ActionFlipped, false));

    // A radio pair: only the toggle standing for true writes.
    auto* yes = engine::GameObject::Create("Yes");
    yes->AddComponent<engine::Toggle>();
    auto* no = engine::GameObject::Create("No");
    no->AddComponent<engine::Toggle>();
    auto* yesToggle = yes->AddComponent<BoolPrefToggle>();
    yesToggle->prefName = PrefName::DoubleTapBoost;
    auto* noToggle = no->AddComponent<BoolPrefToggle>();
    noToggle->prefName = PrefName::DoubleTapBoost;
    // Makes this the half of the pair that stands for false, so it shows as on while the
    // preference is false.
    noToggle->isOn = false;
    // Switching off and on repeats the enabling step, now that prefName and isOn are set. Both
    // objects then show the stored value, which is still the default false.
    yes->SetActive(false);
    yes->SetActive(true);
    no->SetActive(false);
    no->SetActive(true);
    EXPECT_FALSE(yesToggle->toggle->isOn());
    EXPECT_TRUE(noToggle->toggle->isOn());
    yesToggle->toggle->SetIsOn(true);
    EXPECT_TRUE(Prefs::Is(PrefName::DoubleTapBoost, false));
    // The toggle is already on, so it has to go off first for the next line to be a real change.
    // The preference must stay true through both.
    noToggle->toggle->SetIsOn(false);
    noToggle->toggle->SetIsOn(true);
    EXPECT_TRUE(Prefs::Is(PrefName::DoubleTapBoost, false));
}

// With nothing stored the widget shows Medium, and each click stores the next step: High, then
// Low, then Medium again.
TEST_F(SettingsMenuTest, QualityCyclesFromMedium) {
    EXPECT_FALSE(AppPrefs::HasSetGameQuality());
    auto* quality = Add<GameQualityToggle>();
    EXPECT_EQ(quality->shown(), GameQuality::Medium);
    for (GameQuality expected : {GameQuality::High, GameQuality::Low, GameQuality::Medium}) {
        quality->OnClick();
        EXPECT_EQ(AppPrefs::GetGameQuality(), expected);
    }
}

TEST_F(SettingsMenuTest, LanguageOutsideTheShippedListIsRefused) {
    std::unique_ptr<Localization> localization =
        Localization::InitializeDefault(std::filesystem::path(brenmoor::testing::SourcePath("assets")));
    const auto supported = localization->GetSupportedLanguageCodes();
    // The rest of the test rests on this list: fr must be in it to be accepted and xx must be
    // missing to be refused.
    ASSERT_EQ(supported, (std::vector<std::string>{"en", "fr"}));
    auto* object = engine::GameObject::Create("Lang");
    object->AddComponent<engine::Toggle>()->SetIsOn(true);
    auto* toggle = object->AddComponent<LanguageToggle>();
    toggle->languageCode = "xx";
    // A refusal must leave no trace: no code is stored and the current language stays en.
    EXPECT_FALSE(toggle->Toggle());
    EXPECT_FALSE(Prefs::GetString(PrefName::LanguageCode).has_value());
    EXPECT_EQ(localization->languageCode(), "en");
    toggle->languageCode = "fr";
    // Enabling again with the new code makes the toggle compare fr with the current en, which
    // turns it off.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(toggle->toggle->isOn());  // not the current language
    EXPECT_EQ(toggle->languageNameLabel, nullptr);
    toggle->toggle->SetIsOn(true);
    EXPECT_TRUE(toggle->Toggle());
    EXPECT_EQ(Prefs::GetString(PrefName::LanguageCode), "fr");
    EXPECT_EQ(localization->languageCode(), "fr");
    // The local Localization is destroyed when this body ends, before the fixture's destructor
    // runs, so the shared pointer is cleared here.
    Localization::SetInstance(nullptr);
}

TEST_F(SettingsMenuTest, NotificationChannelsAllowSaveAndDropUnsaved) {
    // The mask has one bit per channel, lowest bit first: 5 is 1 + 4, so channels 0 and 2 are on
    // and channels 1 and 3 are off.
    item.notification = 5;
    auto* panelObject = engine::GameObject::Create("Panel");
    auto* allow = engine::GameObject::Create("Allow", &panelObject->transform())->AddComponent<engine::Toggle>();
    auto* container = &engine::GameObject::Create("Container", &panelObject->transform())->transform();
    auto* panel = panelObject->AddComponent<NotificationChannelsPanel>();
    panel->allowNotificationsToggle = allow;
    panel->container = container;
    // Stands in for the prefab: each call makes one channel object under the given parent, with
    // the engine toggle in place before the component that uses it.
    panel->channelTogglePrefab = [](engine::Transform& parent) {
        auto* object = engine::GameObject::Create("Channel", &parent);
        object->AddComponent<engine::Toggle>();
        return object->AddComponent<NotificationToggle>();
    };
    Frame();
    Frame();
    ASSERT_EQ(panel->channelToggles.size(), 4u);
    EXPECT_TRUE(allow->isOn());
    EXPECT_TRUE(panel->channelToggles[0]->toggle->isOn());
    EXPECT_FALSE(panel->channelToggles[1]->toggle->isOn());
    EXPECT_TRUE(panel->channelToggles[2]->toggle->isOn());
    // Setting the toggles from the mask while the panel is built must not write anything back.
    EXPECT_EQ(item.notification, 5);
    // The text runs from the highest bit to the lowest, the reverse of the panel's order: channel
    // 0 is the last character.
    EXPECT_EQ(SettingsMenu::GetNotificationChannelsString(), "0101");

    // Off and on again: every channel on.
    allow->SetIsOn(false);
    EXPECT_EQ(item.notification, 0);
    EXPECT_FALSE(panel->channelToggles[0]->interactable());
    allow->SetIsOn(true);
    // Switching the whole set back on gives 1 + 2 + 4 + 8 = 15 and not the earlier 5, so the
    // previous selection is not remembered here.
    EXPECT_EQ(item.notification, 15);
    // Counts from the start of the test: building the panel with notifications already on has not
    // asked for the permission as well.
    EXPECT_EQ(permissionAsks, 1);
    EXPECT_EQ(SettingsMenu::GetNotificationChannelsString(), "1111");

    // Unsaved: the saved set comes back when the panel closes.
    panelObject->SetActive(false);
    EXPECT_EQ(item.notification, 5);
    panelObject->SetActive(true);
    // Takes bit 0 out of the restored 5 and leaves 4. Because this change is saved, closing the
    // panel below keeps it.
    panel->channelToggles[0]->toggle->SetIsOn(false);
    EXPECT_EQ(item.notification, 4);
    panel->SaveSettings();
    EXPECT_EQ(sentSettings, std::vector<int32_t>{4});
    panelObject->SetActive(false);
    EXPECT_EQ(item.notification, 4);

    item.notification = 0;
    EXPECT_EQ(SettingsMenu::GetNotificationChannelsString(), "0000");
    // Having no user is different from having every channel off: the result is empty here, while a
    // mask of 0 gives four zeros.
    hasUser = false;
    EXPECT_FALSE(SettingsMenu::GetNotificationChannelsString().has_value());
}

TEST_F(SettingsMenuTest, OneMenuAtATimeAndTheOptionsEventOnClose) {
    brenmoor::testing::RecordingAnalyticsSuite recorder;
    // 9 is 8 + 1, so channels 0 and 3 are on and the event reports 1001.
    item.notification = 9;
    Prefs::SetInt(PrefName::ControlType, 2);
    Prefs::Set(PrefName::ActionFlipped, true);
    AppPrefs::SetGameQuality(GameQuality::High);
    AudioPlayer::SetPref(AudioType::Music, false);
    MenuBase* menu = SettingsMenu::TryCreate(nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(SettingsMenu::isShowing);
    // A second request while the menu is open gets null, which callers have to expect.
    EXPECT_EQ(SettingsMenu::TryCreate(nullptr), nullptr);
    menu->OnBackClick();
    // The close is only checked after a frame, once the engine has had a step to finish it.
    Frame();
    EXPECT_FALSE(SettingsMenu::isShowing);
    // An assertion that stops the test, since back() on an empty list is undefined.
    ASSERT_FALSE(AnalyticsUtils::sentEvents().empty());
    const SentAnalyticsEvent& options = AnalyticsUtils::sentEvents().back();
    EXPECT_EQ(options.name, "options");
    // A map compares names and values without regard to order. The order is checked below on what
    // the platform received.
    const std::map<std::string, std::string> expected = {
        {"setMusic", "False"},        {"setSound", "True"},        {"setLanguage", ""},
        {"setNotifications", "1001"}, {"controlScheme", "Joystick"}, {"controlsFlipped", "True"},
        {"controlsLocked", "False"},  {"controlsDoubleTapBoost", "False"}, {"graphics", "High"}};
    EXPECT_EQ(options.parameters, expected);
    // The platform gets the options in their list's order, the switches as booleans' words.
    ASSERT_FALSE(recorder.sent.empty());
    const auto& sent = recorder.sent.back();
    // The platform's copy ends with clientVersion, which is not among the event's own parameters
    // above.
    EXPECT_EQ(sent.Keys(), (std::vector<std::string>{"setMusic", "setSound", "setLanguage", "setNotifications",
                                                     "controlScheme", "controlsFlipped", "controlsLocked",
                                                     "controlsDoubleTapBoost", "graphics", "clientVersion"}));
    for (const char* key : {"setMusic", "setSound", "controlsFlipped", "controlsLocked", "controlsDoubleTapBoost"}) {
        ASSERT_NE(sent.Find(key), nullptr) << key;
        ASSERT_TRUE(sent.Find(key)->IsString()) << key;
        EXPECT_EQ(sent.Find(key)->AsString(), expected.at(key)) << key;
    }
    // Closing has released the single place, so a new menu can open. It stays open, and the
    // fixture resets the flag.
    EXPECT_NE(SettingsMenu::TryCreate(nullptr), nullptr);
}

}  // namespace

namespace {

TEST_F(SettingsMenuTest, VersionTextsFeedbackAndLabels) {
    auto& services = SettingsServices::Get();
    services.applicationVersion = [] { return std::string("1.2.3"); };
    services.buildNumber = [] { return std::string("456"); };
    services.buildId = [] { return std::string("abc"); };
    services.balanceDataVersion = [] { return std::string("57"); };
    std::vector<std::string> mails;
    services.openSupportMail = [&mails](const std::string& subject, const std::string& body) {
        mails.push_back(subject + "|" + body);
    };
    Localization localization;
    // The label puts the whole version text in place of the token, so the result reads 1.2.3, then
    // the build number and the balance data version in brackets.
    localization.SetText("en", "VersionSettingsMenu", "Version %version%");
    localization.SetText("en", "CCSEmailEnterFeedback", "Tell us");
    localization.SetText("en", "JoystickControlsSettingsMenu", "Joystick");
    Localization::SetInstance(&localization);

    auto* label = engine::GameObject::Create("Label");
    // Kept inactive until both components are there, so that enabling the label finds the text it
    // has to fill.
    label->SetActive(false);
    label->AddComponent<engine::Text>();
    label->AddComponent<GameVersionLabel>();
    label->SetActive(true);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Version 1.2.3   (456 / 57)");

    auto* versionObject = engine::GameObject::Create("Version");
    auto* versionText = versionObject->AddComponent<GameVersionText>();
    versionText->version = versionObject->AddComponent<engine::Text>();
    // The text field was assigned after the component was added, and raising the event makes the
    // component write it. This text shows the build id where the label shows the build number.
    SettingsServices::InitializedEvent().Invoke();
    EXPECT_EQ(versionText->version->text, "1.2.3 / abc / 57");

    Add<SendFeedbackButton>()->OnPointerClick();
    EXPECT_EQ(mails, std::vector<std::string>{"Feedback|Tell us"});

    Prefs::SetInt(PrefName::ControlType, 2);
    auto* control = engine::GameObject::Create("Control");
    control->SetActive(false);
    auto* controlText = control->AddComponent<SelectedControlTypeText>();
    controlText->controlTypeText = control->AddComponent<engine::Text>();
    control->SetActive(true);
    EXPECT_EQ(controlText->controlTypeText->text, "Joystick");

    // Analytics on: the label goes.
    services.shouldDisableAnalytics = [] { return false; };
    // A weak reference, because the label removes its own object and a plain pointer could not be
    // compared afterwards.
    engine::WeakRef<AnalyticsDisabledLabel> analytics(Add<AnalyticsDisabledLabel>());
    Frame();
    Frame();
    EXPECT_EQ(analytics.Get(), nullptr);
}

// The button passes no menu itself, so the check is on the menu stack: the top entry must be the
// one made from the settings prefab.
TEST_F(SettingsMenuTest, SettingsButtonOpensOverTheTopMenu) {
    Add<SettingsButton>()->OnClick();
    EXPECT_TRUE(SettingsMenu::isShowing);
    ASSERT_NE(MenuBase::topMenu(), nullptr);
    EXPECT_EQ(MenuBase::topMenu()->address(), SettingsMenu::PREFAB);
}

}  // namespace

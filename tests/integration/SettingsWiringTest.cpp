// The settings menu as the main menu opens it, with the offline backend: the controls chosen
// there steer the next match, a language chosen there is stored and loaded, the notification
// channels are saved to the record, and the feedback button and the version label show the
// build.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "support/StoredPicture.h"
#include "core/localization/ILocalization.h"
#include "core/utils/DeviceUtils.h"
#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/Transform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "menus/main/MainMenu.h"
#include "menus/settings/SettingsMenu.h"
#include "offline/backend/OfflineUserService.h"
#include "services/analytics/AnalyticsUtils.h"
#include "presentation/snake/SnakeView.h"
#include "root/OfflineMatchRun.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/controls/ControlPanel.h"
#include "ui/controls/ControlTypeToggles.h"
#include "ui/controls/DirectionJoystickControls.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace settings_wiring_test {
namespace {

// A file that cannot be opened gives an empty string and no error, so a check that some text is
// absent also passes while the file does not exist.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Searches depth first and tests the root itself before its children, so the first object of that
// exact name wins and later ones of the same name are never reached. Gives null when no object
// matches.
engine::GameObject* FindChild(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindChild(child->gameObject(), name)) return found;
    return nullptr;
}

// Yields a single component even where the menu holds several of the type, and null where it holds
// none, so the tests assert on the result before using it.
template <typename T>
T* In(engine::GameObject& root) {
    return root.GetComponentInChildren<T>(true);
}

struct SettingsWiring : Startup {
    // The offline record answers the account and the validation calls, as in the game.
    SettingsWiring() { BackendStandIn::Set(nullptr); }

    // The settings menu, opened by the main menu's settings button.
    engine::GameObject* OpenSettings() {
        // Returns null when any step towards the open menu fails. ASSERT macros need a void
        // function, so the failed wait is only recorded here, the checks below return early, and
        // each caller asserts on the pointer.
        Launch();
        EXPECT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }));
        if (MainMenu::instance == nullptr) return nullptr;
        engine::GameObject* button = FindChild(MainMenu::instance->gameObject(), "SettingsButton");
        if (button == nullptr || button->GetComponent<engine::Button>() == nullptr) return nullptr;
        button->GetComponent<engine::Button>()->Press();
        Frame();
        SettingsMenu* menu = engine::FindObjectOfType<SettingsMenu>();
        return menu != nullptr ? &menu->gameObject() : nullptr;
    }
    // Waits until the menu can no longer be found, so the pointer passed in must not be used
    // afterwards. The ASSERT leaves only this function, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void CloseSettings(engine::GameObject& settings) {
        settings.GetComponent<MenuBase>()->OnBackClick();
        ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<SettingsMenu>() == nullptr; }, 30));
    }
};

TEST_F(SettingsWiring, ControlsChosenInSettingsDriveTheNextMatch) {
    engine::GameObject* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    std::vector<ControlTypeToggle*> types = settings->GetComponentsInChildren<ControlTypeToggle>(true);
    ASSERT_EQ(types.size(), 4u);
    auto* joystick = In<JoystickControlTypeToggle>(*settings);
    ASSERT_NE(joystick, nullptr);
    ASSERT_NE(joystick->staticJoystickToggle, nullptr);
    // The stored default comes up on, and the static switch waits for the joystick.
    for (ControlTypeToggle* type : types)
        EXPECT_EQ(type->toggle->isOn(), type->controlType == ControlType::Arrow3D) << static_cast<int>(type->controlType);
    EXPECT_FALSE(joystick->staticJoystickToggle->interactable);

    // Switching one toggle on must do three things without a save button: store the preference,
    // release the static switch and turn the other three control types off.
    joystick->toggle->SetIsOn(true);
    EXPECT_EQ(ControlsPrefs::GetControlType(), ControlType::Joystick);
    EXPECT_TRUE(joystick->staticJoystickToggle->interactable);
    for (ControlTypeToggle* type : types) EXPECT_EQ(type->toggle->isOn(), type == joystick);
    joystick->staticJoystickToggle->SetIsOn(true);
    auto* flip = In<FlipControlToggle>(*settings);
    ASSERT_NE(flip, nullptr);
    flip->toggle->SetIsOn(true);
    // The flip switch swaps which of the joystick row's two pictures is active, so both are
    // checked: showing one without hiding the other would fail.
    EXPECT_TRUE(joystick->flippedImage->activeSelf());
    EXPECT_FALSE(joystick->image->activeSelf());
    // The search is by class alone, so this relies on the double-tap switch being the
    // BoolPrefToggle it yields. Another one placed ahead of it in the menu would be flipped
    // instead, and the preference check below would fail.
    auto* doubleTap = In<BoolPrefToggle>(*settings);
    ASSERT_NE(doubleTap, nullptr);
    doubleTap->toggle->SetIsOn(true);
    EXPECT_TRUE(ControlsPrefs::IsDoubleTapBoost());
    engine::GameObject* shown = FindChild(*settings, "Controls");
    ASSERT_NE(shown, nullptr);
    // The label is switched off and on again before it is read, so the check covers the text it
    // shows on being enabled, not a change while it stays visible.
    shown->SetActive(false);
    shown->SetActive(true);
    EXPECT_EQ(shown->GetComponent<engine::Text>()->text,
              ILocalization::instance()->Get("JoystickControlsSettingsMenu"));
    ASSERT_NO_FATAL_FAILURE(CloseSettings(*settings));

    // Collects the run's output so that a match ending too early can report its last line as the
    // reason.
    std::vector<std::string> lines;
    OfflineMatchRun run(GameMode::DeathMatch, [&](const std::string& line) { lines.push_back(line); });
    // True once the local snake is alive and the control panel exists. Each pointer is tested
    // before the next is followed, because all of them can still be null while the match loads.
    auto playing = [] {
        GameController* controller = GameController::instance;
        SnakeView* view = controller != nullptr && controller->snakeManager() != nullptr
                              ? controller->snakeManager()->localPlayerSnake()
                              : nullptr;
        return view != nullptr && view->model() != nullptr && view->model()->isAlive && ControlPanel::instance != nullptr;
    };
    // Allows 3600 steps of 1/60 second, which is 60 seconds of simulated time, and stops as soon
    // as the snake is playing. A true result from Tick before that fails the test.
    for (int frame = 0; frame < 60 * 60 && !playing(); ++frame) {
        ASSERT_FALSE(run.Tick()) << (lines.empty() ? std::string("no output") : lines.back());
        engine.Step(1.0f / 60.0f);
    }
    // The loop also ends when its frames run out, so the condition is asked again before the panel
    // is dereferenced.
    ASSERT_TRUE(playing()) << "the local snake never came";
    ControlPanel* panel = ControlPanel::instance;
    EXPECT_EQ(panel->controlType, ControlType::Joystick);
    EXPECT_TRUE(panel->actionFlipped);
    // The cast gives null for any other kind of direction controls, so it proves that the stored
    // type chose the object that steers, not just the value in controlType.
    auto* stick = dynamic_cast<DirectionJoystickControls*>(panel->directionControls);
    ASSERT_NE(stick, nullptr) << "the joystick steers";
    EXPECT_TRUE(stick->joystickStatic);
}

TEST_F(SettingsWiring, ALanguageChosenInSettingsIsStoredAndLoaded) {
    engine::GameObject* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    ILocalization* localization = ILocalization::instance();
    ASSERT_NE(localization, nullptr);
    // Held as a copy, because the code is compared with the toggles after this and must stay the
    // starting language whatever localization reports later.
    const std::string before = localization->languageCode();
    std::vector<LanguageToggle*> languages = settings->GetComponentsInChildren<LanguageToggle>(true);
    ASSERT_EQ(languages.size(), localization->GetSupportedLanguageCodes().size());
    LanguageToggle* other = nullptr;
    for (LanguageToggle* language : languages) {
        EXPECT_EQ(language->toggle->isOn(), language->languageCode == before) << language->languageCode;
        EXPECT_EQ(language->languageNameLabel->text, localization->GetLanguageName(language->languageCode));
        // Ends as the last toggle whose language is not the current one, and stays null if there
        // is only one language.
        if (language->languageCode != before) other = language;
    }
    ASSERT_NE(other, nullptr) << "more than one language ships";
    auto* quality = In<GameQualityToggle>(*settings);
    ASSERT_NE(quality, nullptr);
    // The quality name serves as the witness that open texts are redrawn. It is copied because the
    // same label is read again after the switch.
    const std::string qualityBefore = quality->nameText->text;

    other->toggle->SetIsOn(true);
    EXPECT_EQ(localization->languageCode(), other->languageCode);
    EXPECT_EQ(Prefs::GetString(PrefName::LanguageCode, ""), other->languageCode);
    for (LanguageToggle* language : languages) EXPECT_EQ(language->toggle->isOn(), language == other);
    // The open menu shows the new language at once.
    EXPECT_EQ(quality->nameText->text, localization->Get(GameQualityUtils::GetLocalizationId(quality->shown())));
    // This holds only while the two languages name the shown quality differently; a translation
    // equal to the old text would fail here even though the label was redrawn.
    EXPECT_NE(quality->nameText->text, qualityBefore);
    engine::GameObject* selected = FindChild(*settings, "Languages");
    selected->SetActive(false);
    selected->SetActive(true);
    EXPECT_EQ(selected->GetComponent<engine::Text>()->text, localization->GetLanguageName(other->languageCode));
}

TEST_F(SettingsWiring, NotificationChannelsSavedFromSettingsReachTheRecord) {
    engine::GameObject* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    Frame();
    auto* panel = In<NotificationChannelsPanel>(*settings);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->channelToggles.size(), 4u);
    ASSERT_NE(panel->userSettingsItem, nullptr);
    ASSERT_EQ(panel->userSettingsItem->notification, 0) << "a new record allows nothing";
    for (NotificationToggle* channel : panel->channelToggles) EXPECT_FALSE(channel->interactable());

    // The one switch turns on all four channels and unlocks them, where before they were off and
    // could not be changed.
    panel->allowNotificationsToggle->SetIsOn(true);
    for (NotificationToggle* channel : panel->channelToggles) {
        EXPECT_TRUE(channel->toggle->isOn());
        EXPECT_TRUE(channel->interactable());
    }
    FindChild(*settings, "SaveButton")->GetComponent<engine::Button>()->Press();
    // The offline record takes it at once; the file with the next save.
    MainController* mc = MainController::instance;
    // Four channels fill the four lowest bits, 1 + 2 + 4 + 8 = 15. The search expects JSON written
    // without a space after the colon.
    EXPECT_NE(mc->offlineUserService->localUserNode()->ToJSONString().find("\"notification\":15"), std::string::npos);

    // Switched off again but closed without saving: the saved bits come back.
    panel->allowNotificationsToggle->SetIsOn(false);
    // The item follows the switch at once, before any save, so closing the menu has to put the
    // earlier value back.
    EXPECT_EQ(panel->userSettingsItem->notification, 0);
    // The item is kept by its own pointer because the panel goes away with the menu, while the
    // restored value is read after closing.
    UserSettingsItem* item = panel->userSettingsItem;
    ASSERT_NO_FATAL_FAILURE(CloseSettings(*settings));
    EXPECT_EQ(item->notification, 15);
    // The file takes it with the next change that saves: here the guild-invite switch of the
    // settings, opened again.
    EXPECT_EQ(ReadText(dataDir / "json_save").find("\"notification\":15"), std::string::npos);
    // The old pointer belongs to the closed menu, so it is cleared and the reopened menu is looked
    // up afresh below.
    settings = nullptr;
    ASSERT_NE(MainMenu::instance, nullptr);
    FindChild(MainMenu::instance->gameObject(), "SettingsButton")->GetComponent<engine::Button>()->Press();
    Frame();
    ASSERT_NE(engine::FindObjectOfType<SettingsMenu>(), nullptr);
    auto* invites = In<DisableGuildInvitesToggle>(engine::FindObjectOfType<SettingsMenu>()->gameObject());
    ASSERT_NE(invites, nullptr);
    invites->offButton->GetComponent<engine::Button>()->Press();
    // Read straight after the press with no frame between, so the press itself must write the
    // file. That one write has to carry both the new guild-invite flag and the notification bits
    // saved earlier.
    const std::string saved = ReadText(dataDir / "json_save");
    EXPECT_NE(saved.find("\"notification\":15"), std::string::npos);
    EXPECT_NE(saved.find("\"disableGuildInvites\":true"), std::string::npos);
}

TEST_F(SettingsWiring, TheVersionLabelAndTheFeedbackButtonShowTheBuild) {
    engine::GameObject* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    Frame();
    MainController* mc = MainController::instance;
    const std::string balance = SettingsServices::Get().balanceDataVersion();
    ASSERT_FALSE(balance.empty());
    const std::string label = FindChild(*settings, "GameVersionLabel")->GetComponent<engine::Text>()->text;
    // With application version 1.2 and balance version 7, the label must begin with "Version 1.2
    // (" and contain " / 7)". What stands between the two is left open.
    EXPECT_NE(label.find("   ("), std::string::npos) << label;
    EXPECT_NE(label.find(" / " + balance + ")"), std::string::npos) << label;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(label.rfind("Version " + SettingsServices::Get().applicationVersion() + "   (", 0), 0u) << label;
    // Analytics run in this build, so their label is gone.
    ASSERT_FALSE(mc->ShouldDisableAnalytics());
    EXPECT_EQ(In<AnalyticsDisabledLabel>(*settings), nullptr);

    engine::PlatformRuntime::Get().ClearCalls();
    // Counted after the calls are cleared, so the check for exactly one new link holds whether or
    // not clearing also empties this list.
    const std::size_t opened = engine::PlatformRuntime::Get().openedLinks().size();
    FindChild(*settings, "SendFeedbackButton")->GetComponent<engine::Button>()->Press();
    const auto& links = engine::PlatformRuntime::Get().openedLinks();
    ASSERT_EQ(links.size(), opened + 1);
    EXPECT_EQ(links.back().rfind("mailto:", 0), 0u) << links.back();
    EXPECT_NE(links.back().find("Feedback"), std::string::npos) << links.back();
    ASSERT_FALSE(AnalyticsUtils::sentEvents().empty());
    // The last event is the one compared, so the button must send nothing after its uiInteraction
    // event.
    const SentAnalyticsEvent& tap = AnalyticsUtils::sentEvents().back();
    EXPECT_EQ(tap.name, "uiInteraction");
    EXPECT_EQ(tap.parameters, (std::map<std::string, std::string>{
                                  {"UIName", "Feedback"}, {"UIAction", "SendFeedback"}, {"UIType", "Settings"}}));
}

// The menu as a player sees it over the main menu: every row laid out on the card with its
// localised name, drawn by the headless backend and compared with a stored picture. To redraw
// it after a change to the menu's look:
//   BRENMOOR_UPDATE_REFERENCE=1 build/rel/tests/integration_tests --gtest_filter='SettingsWiring.TheMenu*'
// and look at tests/integration/reference/settings_menu.png before committing it.
TEST_F(SettingsWiring, TheMenuIsDrawnAsStored) {
    constexpr int kWidth = engine::Screen::kReferenceSize.x;
    constexpr int kHeight = engine::Screen::kReferenceSize.y;
    engine::DisplaySettings displaySettings;
    displaySettings.width = kWidth;
    displaySettings.height = kHeight;
    displaySettings.rasterize = false;  // the picture rasterises its frame alone
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, displaySettings, &why);
    ASSERT_TRUE(display) << why;
    // The interface is attached to the display's renderer before the game is launched, and
    // detached at the end while the display still exists.
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    engine::GameObject* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    // These follow the frame already run by OpenSettings. The stored picture shows the menu at
    // this point, so a different count could change it if anything still moves.
    for (int i = 0; i < 5; ++i) Frame();
    // Every row's name is a shipped text, not its key.
    for (const char* row : {"SoundSettingsMenuLabel", "ControlsTitleSettingsMenuLabel", "LanguageSettingsMenuLabel"}) {
        engine::GameObject* label = FindChild(*settings, row);
        ASSERT_NE(label, nullptr) << row;
        const std::string shown = label->GetComponent<engine::Text>()->text;
        // The keys carry "SettingsMenu" in their names, as JoystickControlsSettingsMenu does, so
        // finding that in the shown text means the key was never translated.
        EXPECT_FALSE(shown.empty() || shown.find("SettingsMenu") != std::string::npos) << row << ": " << shown;
    }
    ExpectDrawnAsStored(display->ReadPixels(), {"settings_menu"});
    ui.Unsubscribe();
}

}  // namespace
}  // namespace settings_wiring_test
}  // namespace brenmoor::testing

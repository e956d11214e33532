// The profile screens through the root on the offline backend: the level panel opens the
// profile, whose statistics, avatar and flag choosers, Facebook toggle and share button work on
// the running game, and whose snake screen shows and opens the equipped accessories.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/utils/CameraExtensions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/XvfbDisplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "menus/ErrorMenus.h"
#include "menus/cards/AvatarSelection.h"
#include "menus/cards/CardMenus.h"
#include "menus/cards/CardSelectionEntry.h"
#include "menus/cards/CardSelectionMenus.h"
#include "menus/cards/SelectedIcons.h"
#include "menus/main/MainMenu.h"
#include "menus/profile/ProfileScreens.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace profile_screens_test {
namespace {

// Returns the first match in the engine's list, or null when there is none. A null is a valid
// answer: the tests use it to check that something is absent, such as the Facebook toggle for a
// player without a Facebook id.
template <class T>
T* Find() {
    auto found = engine::FindObjectsOfType<T>(false);
    return found.empty() ? nullptr : found.front();
}

// Compares the name of the button's own game object, not of its parent, and the first match wins.
// The accessory buttons of the snake screen carry their name on the parent, so that test searches
// for them itself.
engine::Button* ButtonNamed(const std::string& name) {
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(false))
        if (button->gameObject().name() == name) return button;
    return nullptr;
}

// Shared state of the profile tests. Start fills user and profile once the main menu is reached,
// so both are null before it; a test that needs its own descriptions installs them before calling
// Start.
struct ProfileScreens : Startup {
    // The offline backend, as on a phone without a connection.
    ProfileScreens() { BackendStandIn::Set(nullptr); }
    // Ends the UI's subscription to the scene renderer while the display and the engine of the
    // base fixture still exist.
    ~ProfileScreens() override { ui.Unsubscribe(); }
    // Headless by default: the card entries draw their cards once laid out on screen.
    void Start(bool headless = true, bool rasterize = false) {
        // With headless false the caller has already created the display and attached the UI, as
        // the stored-picture test does; creating one here would replace that window.
        if (headless) {
            engine::DisplaySettings settings;
            settings.width = engine::Screen::kReferenceSize.x;
            settings.height = engine::Screen::kReferenceSize.y;
            settings.rasterize = rasterize;
            display = engine::Display::Create(engine, settings);
            // A fatal assertion returns from Start alone, not from the test that called it. That
            // is why callers wrap the call in ASSERT_NO_FATAL_FAILURE; without it a test would go
            // on with null pointers.
            ASSERT_NE(display, nullptr);
            ui = engine::UiRenderer::Attach(display->sceneRenderer());
        }
        // The launch follows the display and the UI renderer, so the game's first frames already
        // have a screen to lay out on.
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        Frame();
        // Both pointers are borrowed from the running game: the main controller owns the user, and
        // the profile is reached through it. They must not be kept across a restart of the game.
        user = MainController::instance->localUser.get();
        ASSERT_NE(user, nullptr);
        profile = user->playerProfileItem();
        ASSERT_NE(profile, nullptr);
    }
    // The profile, opened as the player does: a tap on the level panel.
    MenuBase* OpenProfile() {
        // Null comes back both when the level panel has no button and when the tap opened no
        // profile, so a caller's single check covers both. The tap works from the main menu, which
        // is why a test that opens the profile repeatedly must close it each time.
        engine::Button* level = ButtonNamed("PlayerLevelPanel");
        if (level == nullptr) return nullptr;
        level->Press();
        for (int i = 0; i < 3; ++i) Frame();
        return MenuBase::FindOpen(MainMenu::PROFILE_MENU_PREFAB);
    }
    // The ids in the order the menu shows them. Entries are dealt while frames run, so this waits
    // for the building to finish; tests call it before they look at entries().front() or the
    // entries' parents.
    std::vector<int> Listed(const CardSelectionMenuBase& menu) {
        RunUntil([&] { return !menu.isBuilding(); });
        std::vector<int> ids;
        for (const CardSelectionEntry* entry : menu.entries()) ids.push_back(entry->descriptionLink()->id);
        return ids;
    }
    // Declared before the subscription, so it is destroyed after it: members go in reverse order.
    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
    BrenmoorLocalUser* user = nullptr;
    PlayerProfileItem* profile = nullptr;
};

// Checks the panel twice, first before the test has touched any statistics, then with known counts
// written straight into the item.
TEST_F(ProfileScreens, TheStatisticsShowTheLifetimeCountsAndZeroForANewPlayer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(OpenProfile(), nullptr);
    auto* panel = Find<ProfileStatsPanel>();
    ASSERT_NE(panel, nullptr);
    // The order matters: each field is compared with the text at the same index of the shown list
    // below.
    const std::vector<engine::Text*> fields = {
        panel->classicMaxPelletCount, panel->tokenCount,        panel->numPellets,
        panel->killCount,             panel->daruzIdezazWinCount, panel->goldRushWinCount,
        panel->classicGameCount,      panel->goldRushGameCount, panel->daruzIdezazGameCount};
    for (engine::Text* field : fields) {
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text, "0");
    }
    const auto* description = DescriptionDatabase::instance().FindDescription<GameStatisticsItemDescription>();
    ASSERT_NE(description, nullptr);
    // The counts live in an item of the user that need not exist yet, so it is created on demand
    // from its description.
    auto* stats = user->FindOrCreateItem<GameStatisticsItem>(*description);
    ASSERT_NE(stats, nullptr);
    // Larger than a signed 32-bit number can hold (2147483647) but within the unsigned range, so a
    // panel that formats it as signed would show a negative number.
    stats->classicPelletCountMax = 4000000000u;
    stats->totalPelletNumCount = 123456;
    stats->totalKillCount = 17;
    stats->daruzIdezazWins = 2;
    stats->deathmatchWins = 3;
    stats->classicPlayed = 40;
    stats->deathmatchPlayed = 9;
    stats->daruzIdezazPlayed = 5;
    // Hiding and showing the panel makes it read the item again; writing the fields directly
    // announces no change.
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    // The second text stays "0" because the token count is not among the counts set above. The
    // deathmatch counts appear in the gold rush fields: 3 wins at index 5 and 9 games at index 7.
    const std::vector<std::string> shown = {"4000000000", "0", "123456", "17", "2", "3", "40", "9", "5"};
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i]->text, shown[i]) << i;
}

// Flags named after country codes, listed alphabetically whether owned or not.
constexpr const char* kFlagLinks =
    R"({"id": 10495, "path": "Cosmetics/Flags/Flag_NO", "typeName": "FlagDescription"},)"
    R"({"id": 10496, "path": "Cosmetics/Flags/Flag_AT", "typeName": "FlagDescription"},)"
    R"({"id": 10497, "path": "Cosmetics/Flags/Flag_DE", "typeName": "FlagDescription"})";
// The keys must equal the paths in the links, and the ids must agree with them.
constexpr const char* kFlagRecords = R"("Cosmetics/Flags/Flag_NO": {"id": 10495, "countryCode": "NO"},)"
                                     R"("Cosmetics/Flags/Flag_AT": {"id": 10496, "countryCode": "AT"},)"
                                     R"("Cosmetics/Flags/Flag_DE": {"id": 10497, "countryCode": "DE"})";

TEST_F(ProfileScreens, AvatarAndFlagAreChosenWithAndWithoutFacebook) {
    // Installed before Start, so that the game launches with the three flags in its database.
    InstallDatabase(kFlagLinks, kFlagRecords);
    ASSERT_NO_FATAL_FAILURE(Start());
    const struct Case {
        const char* name;
        std::string facebookId;
        bool usesFacebookAvatar;
    } cases[] = {{"no Facebook", "", false}, {"Facebook, game avatar", "1001", false}, {"Facebook picture", "1001", true}};
    // The cases run in one game and inherit its state: the second ends with the Facebook picture
    // in use and the third with another avatar equipped. Each round therefore sets the Facebook
    // fields before opening the profile and closes its menus at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->facebookId = c.facebookId;
        profile->useFacebookAvatar = c.usesFacebookAvatar;
        MenuBase* profileMenu = OpenProfile();
        ASSERT_NE(profileMenu, nullptr);
        auto* toggle = Find<UseFacebookInfoToggle>();
        EXPECT_EQ(toggle != nullptr, !c.facebookId.empty()) << "the toggle shows only with Facebook";

        ButtonNamed("AvatarButton")->Press();
        Frame();
        auto* avatars = Find<SelectAvatarMenu>();
        ASSERT_NE(avatars, nullptr);
        // Waits until the avatar list is complete; the checks on the entries below depend on it.
        const std::vector<int> listed = Listed(*avatars);
        ASSERT_FALSE(listed.empty());
        auto* facebookEntry = Find<FacebookAvatarEntry>();
        EXPECT_EQ(facebookEntry != nullptr, !c.facebookId.empty());
        // The Facebook picture is no card with a description, so the menu reports -1 as the
        // selection while it is in use, whatever avatarId still holds.
        EXPECT_EQ(avatars->selectedItemId(), c.usesFacebookAvatar ? -1 : profile->avatarId);
        if (facebookEntry != nullptr) {
            EXPECT_EQ(facebookEntry->selected(), c.usesFacebookAvatar);
            // The Facebook entry takes the first panel for itself; without it the cards start in
            // that panel.
            EXPECT_EQ(facebookEntry->transform().parent(), avatars->entryPanels.front());
            // The cards are dealt from the second row.
            EXPECT_EQ(avatars->entries().front()->transform().parent(), avatars->entryPanels[1]);
        } else {
            EXPECT_EQ(avatars->entries().front()->transform().parent(), avatars->entryPanels.front());
        }

        if (c.usesFacebookAvatar) {
            // A card turns the Facebook picture off.
            CardSelectionEntry* card = avatars->entries().front();
            // An entry can be listed before its description has arrived, so the click waits for
            // it.
            ASSERT_TRUE(RunUntil([&] { return card->itemDescription() != nullptr; }, 30));
            // The list is dealt again once the avatar is equipped: the card does not outlive it.
            const int chosen = card->descriptionLink()->id;
            // The click equips nothing by itself: it opens a confirmation, and the profile is
            // checked after that is confirmed.
            card->OnPointerClick();
            Frame();
            auto* confirm = Find<EquipCardMenu>();
            ASSERT_NE(confirm, nullptr);
            confirm->OnConfirmClick();
            for (int i = 0; i < 3; ++i) Frame();
            EXPECT_EQ(profile->avatarId, chosen);
            EXPECT_FALSE(profile->useFacebookAvatar);
        } else if (facebookEntry != nullptr) {
            // The opposite way: from a game avatar to the Facebook picture, again through a
            // confirmation.
            facebookEntry->OnClick();
            Frame();
            auto* confirm = Find<EquipFacebookAvatarMenu>();
            ASSERT_NE(confirm, nullptr);
            confirm->OnConfirmClick();
            for (int i = 0; i < 3; ++i) Frame();
            EXPECT_TRUE(profile->useFacebookAvatar);
            EXPECT_EQ(MenuBase::FindOpen(EquipFacebookAvatarMenu::PREFAB), nullptr);
            EXPECT_EQ(MenuBase::FindOpen(SelectAvatarMenu::PREFAB), nullptr) << "the avatar menu closes too";
        } else {
            // Without Facebook nothing is chosen, so the menu is left by its back button.
            avatars->gameObject().GetComponent<MenuBase>()->OnBackClick();
            for (int i = 0; i < 3; ++i) Frame();
        }
        // All three ways out must lead back to the profile, whose flag button is pressed next.
        ASSERT_EQ(MenuBase::topMenu(), profileMenu);

        ButtonNamed("FlagButton")->Press();
        Frame();
        auto* flags = Find<SelectFlagMenu>();
        ASSERT_NE(flags, nullptr);
        std::vector<int> named;
        // The three flags of this test, among the shipped ones.
        for (int id : Listed(*flags))
            if (id >= 10495 && id <= 10497) named.push_back(id);
        // AT, DE, NO. The links above list them as NO, AT, DE, so an unsorted list would give
        // 10495, 10496, 10497 and fail.
        EXPECT_EQ(named, (std::vector<int>{10496, 10497, 10495}));
        EXPECT_EQ(flags->selectedItemId(), profile->flagId);
        flags->gameObject().GetComponent<MenuBase>()->OnBackClick();
        for (int i = 0; i < 3; ++i) Frame();
        // Back to the main menu, where the next round finds the level panel again.
        profileMenu->OnBackClick();
        for (int i = 0; i < 3; ++i) Frame();
    }
}

// Both flags start as false, so one switch of the toggle has to set the avatar and the name
// together.
TEST_F(ProfileScreens, TheFacebookToggleUsesTheFacebookInfoAndARenameTurnsItOff) {
    ASSERT_NO_FATAL_FAILURE(Start());
    user->facebookId = "1001";
    profile->useFacebookAvatar = false;
    profile->useFacebookName = false;
    ASSERT_NE(OpenProfile(), nullptr);
    auto* toggle = Find<UseFacebookInfoToggle>();
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(toggle->toggle, nullptr);
    EXPECT_FALSE(toggle->toggle->isOn());
    int updates = 0;
    engine::Subscription counted = profile->UseFacebookInfoEvent.Subscribe([&](bool) { ++updates; });
    // Turning the toggle on changes two flags but must raise the event once, not once for each
    // flag.
    toggle->toggle->SetIsOn(true);
    EXPECT_TRUE(profile->useFacebookAvatar);
    EXPECT_TRUE(profile->useFacebookName);
    EXPECT_EQ(updates, 1);
    // Raised directly in place of going through a rename. The toggle has to go off in response
    // without running its own change handling, which would raise the counter to 2.
    profile->ChangeNameEvent.Invoke();
    EXPECT_FALSE(toggle->toggle->isOn());
    EXPECT_EQ(updates, 1) << "a rename sends no second Facebook update";
}

TEST_F(ProfileScreens, TheSnakeScreenShowsTheEquippedSnakeAndOpensTheAccessoryChoosers) {
    // A second skin to equip elsewhere.
    InstallDatabase(R"({"id": 10405, "path": "Cosmetics/Skins/Spare", "typeName": "SnakeSkinItemDescription", "isFree": true})",
                    R"("Cosmetics/Skins/Spare": {"id": 10405, "prefabReference": "Prefabs/Skins/Classic", "segmentDescriptions": [10420], "genericSegmentDescription": 10420, "tailSegmentDescription": 10420, "colors": [10410], "maxSegmentCount": 20})");
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(OpenProfile(), nullptr);
    ButtonNamed("CosmeticsButton")->Press();
    for (int i = 0; i < 3; ++i) Frame();
    MenuBase* cosmetics = MenuBase::topMenu();
    ASSERT_NE(cosmetics, nullptr);
    auto* snake = Find<PlayerSnakeIcon>();
    ASSERT_NE(snake, nullptr);
    ASSERT_NE(snake->snakeSkinItemDescription(), nullptr);
    EXPECT_EQ(snake->snakeSkinItemDescription()->id, profile->skinId);
    auto* characters = Find<CharacterMenu>();
    ASSERT_NE(characters, nullptr);
    const std::vector<int> snakes = Listed(*characters);
    // The equipped skin must be among the snakes offered as well as being the selected one.
    EXPECT_NE(std::find(snakes.begin(), snakes.end(), profile->skinId), snakes.end());
    EXPECT_EQ(characters->selectedItemId(), profile->skinId);
    // Shown again after the skin changed elsewhere, the icon draws the new skin; with the same
    // skin it keeps the drawn icon.
    const int32_t first = profile->skinId;
    // The first round changes to the spare skin, the second shows it again unchanged, and the
    // third returns to the original, so the profile ends as it began.
    for (const int32_t equipped : {10405, 10405, first}) {
        profile->skinId = equipped;
        // Taken before the icon is hidden and shown, to tell a change of skin from a repeat. In
        // the second round its id is already 10405, so the very same description object is
        // expected afterwards.
        const SnakeSkinItemDescription* before = snake->snakeSkinItemDescription();
        snake->gameObject().SetActive(false);
        snake->gameObject().SetActive(true);
        ASSERT_NE(snake->snakeSkinItemDescription(), nullptr);
        EXPECT_EQ(snake->snakeSkinItemDescription()->id, equipped);
        if (before->id == equipped) {
            EXPECT_EQ(snake->snakeSkinItemDescription(), before);
        }
    }

    // The equipped ids are copied here, before any chooser opens; the choosers are closed without
    // a choice, so the copies stay valid through the loop.
    const struct Case {
        const char* button;
        const char* menu;
        int32_t equipped;
    } cases[] = {
        {"SelectedDeathEffectIcon", DeathEffectSelectionMenu::PREFAB, profile->deathEffectId},
        {"SelectedPelletSkinIcon", PelletSkinSelectionMenu::PREFAB, profile->deathPelletId},
        {"SelectedKillEmoteIcon", KillEmoteSelectionMenu::PREFAB, profile->killEmoteId},
        {"SelectedSpeedUpEffectIcon", SpeedUpEffectSelectionMenu::PREFAB, profile->speedUpEffectId},
        {"SelectedEggSkinIcon", EggSkinSelectionMenu::PREFAB, profile->eggId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::Button* button = nullptr;
        // The clickable button is a child of the named icon object, so the parent's name is
        // compared. The loop has no break: with several matches the last one is used.
        for (engine::Button* candidate : engine::FindObjectsOfType<engine::Button>(false))
            if (candidate->transform().parent() != nullptr &&
                candidate->transform().parent()->gameObject().name() == c.button)
                button = candidate;
        ASSERT_NE(button, nullptr);
        button->Press();
        Frame();
        MenuBase* chooser = MenuBase::FindOpen(c.menu);
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(cosmetics->hidden()) << "the chooser hides the screen below";
        auto* menu = chooser->gameObject().GetComponent<CardSelectionMenuBase>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->selectedItemId(), c.equipped);
        // Leaves the chooser so that the snake screen is on top again for the next accessory.
        chooser->OnBackClick();
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(MenuBase::topMenu(), cosmetics);
    }
}

// Sharing draws the "ShareStats" picture off screen with the game's renderer.
struct ProfileSharing : ProfileScreens {
    // The cache member is already constructed when this body runs, so its path can be handed to
    // the platform. Clearing the requests keeps captures of earlier tests out of the list.
    ProfileSharing() {
        engine::PlatformRuntime::Get().device.temporaryCachePath = cache.path().string();
        engine::ScreenCapture::ClearRequests();
    }
    // Sorted because a directory is listed in no fixed order; the tests rely on "keep.txt" coming
    // before "profile_stats_...".
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        for (const auto& file : std::filesystem::directory_iterator(cache.path()))
            names.push_back(file.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The temporary stream closes at the end of the statement, so the file is on disk when the
    // next line runs.
    void Write(const std::string& name) { std::ofstream(cache.path() / name) << "old"; }
    // True means that the sharing has ended, not that it succeeded: the test without a picture
    // expects true as well. False means there was no share button or the sharing was still running
    // when the wait ended.
    bool Share() {
        auto* button = Find<ShareProfileStatsButton>();
        if (button == nullptr) return false;
        ButtonNamed("ShareButton")->Press();
        EXPECT_NE(MainController::instance->loadingMenu(), nullptr) << "the loading screen covers the share";
        return RunUntil([&] { return !button->isSharing; }, 60);
    }
    ScopedTempDir cache{"profile_share"};
};

TEST_F(ProfileSharing, ASharedPictureIsWrittenAlonePassedToTheShareSheetAndTheLoadingScreenGoes) {
    // Rasterizing is switched on because the pixels of the written picture are checked.
    ASSERT_NO_FATAL_FAILURE(Start(true, true));
    // Answers the capture requests for as long as it lives, so it is held for both rounds; as a
    // local it goes before the fixture's display.
    std::unique_ptr<engine::IScreenCapture> capture = CameraExtensions::AttachRendererCapture(display->sceneRenderer());
    user->friendCode = "BRN42";
    ASSERT_NE(OpenProfile(), nullptr);
    // Two leftovers with the picture's prefix, which the share must remove, and one unrelated
    // file, which it must leave alone.
    Write("profile_stats_2020_01_01_00_00_00.png");
    Write("profile_stats_old.png");
    Write("keep.txt");

    // The second round shows that the picture of the first is removed too: the folder again holds
    // two files, even if both rounds fall in the same second and give the same name.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const size_t activities = engine::PlatformRuntime::Get().startedActivities().size();
        ASSERT_TRUE(Share());
        const std::vector<std::string> files = CacheFiles();
        ASSERT_EQ(files.size(), 2u) << "the one new picture and the other file";
        EXPECT_EQ(files[0], "keep.txt");
        const std::string& picture = files[1];
        EXPECT_EQ(picture.rfind("profile_stats_", 0), 0u);
        // The time in the name varies, so its length is compared: 14 characters of prefix, 19 of
        // time and 4 of extension make 37.
        EXPECT_EQ(picture.size(), std::string("profile_stats_yyyy_MM_dd_HH_mm_ss.png").size());
        const std::optional<engine::Bitmap> decoded = engine::Bitmap::LoadPng(cache.path() / picture);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width(), 1024);
        EXPECT_EQ(decoded->height(), 512);
        // The picture's own canvas is drawn into it: its backdrop, not an empty target.
        const glm::u8vec4 corner = decoded->At(2, 2);
        // Within 3 of the backdrop's colour, so red may be 17 to 23 and blue 43 to 49.
        EXPECT_NEAR(corner.r, 20, 3);
        EXPECT_NEAR(corner.b, 46, 3);
        EXPECT_EQ(corner.a, 255);
        EXPECT_EQ(engine::ScreenCapture::requests().back().camera, "ShareStatsCamera");
        EXPECT_EQ(engine::PlatformRuntime::Get().startedActivities().size(), activities + 1)
            << "the share sheet is opened with the file";
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(engine::SceneManager::Get().GetSceneByName("ShareStats"), nullptr) << "the scene is unloaded";
        EXPECT_EQ(MainController::instance->loadingMenu(), nullptr);
    }
}

TEST_F(ProfileSharing, APictureNotWrittenShowsTheErrorAndItsOkRemovesTheLoadingScreen) {
    // No renderer answers the picture: nothing is written.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(OpenProfile(), nullptr);
    Write("keep.txt");
    const size_t activities = engine::PlatformRuntime::Get().startedActivities().size();
    // Share still returns true here, since a failed share also ends.
    ASSERT_TRUE(Share());
    Frame();
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"keep.txt"}));
    EXPECT_EQ(engine::PlatformRuntime::Get().startedActivities().size(), activities) << "nothing is shared";
    MenuBase* errorMenu = MenuBase::FindOpen(GenericErrorMenu::PREFAB_PATH);
    ASSERT_NE(errorMenu, nullptr);
    auto* error = errorMenu->gameObject().GetComponent<GenericErrorMenu>();
    ASSERT_NE(error, nullptr);
    ASSERT_NE(error->text, nullptr);
    EXPECT_EQ(error->text->text, "The picture could not be taken.");
    // The loading screen stays under the error until its button is pressed, so it must still be
    // there at this point.
    ASSERT_NE(MainController::instance->loadingMenu(), nullptr);
    ASSERT_NE(error->okButton, nullptr);
    error->okButton->Press();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(MainController::instance->loadingMenu(), nullptr);
}

TEST_F(ProfileScreens, TheProfileIsDrawnAsStored) {
    std::string why;
    // A machine without a display skips the test instead of failing it.
    if (!engine::testing::XvfbDisplay::Shared().Start(why)) GTEST_SKIP() << "no display for OpenGL: " << why;
    engine::DisplaySettings settings;
    settings.window = true;
    settings.width = engine::Screen::kReferenceSize.x;
    settings.height = engine::Screen::kReferenceSize.y;
    // Created here and not in Start because a skip returns from the function it stands in; inside
    // the helper the test would carry on.
    display = engine::Display::Create(engine, settings, &why);
    if (!display) GTEST_SKIP() << "no OpenGL window: " << why;
    // The stored picture has the reference size, so a window of another size could not be compared
    // with it.
    if (display->renderer().screenSize() != engine::Screen::kReferenceSize) GTEST_SKIP() << "the window came with another size";
    ui = engine::UiRenderer::Attach(display->sceneRenderer());
    // False keeps the window made above instead of a headless display.
    ASSERT_NO_FATAL_FAILURE(Start(false));
    ASSERT_NE(OpenProfile(), nullptr);
    for (int i = 0; i < 5; ++i) Frame();
    ExpectDrawnAsStored(display->ReadPixels(), {"profile_menu", 8, 0.01});
}

}  // namespace
}  // namespace profile_screens_test
}  // namespace brenmoor::testing

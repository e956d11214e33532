/*
 * Builds and runs the profile menu, the cosmetics menu and the shareable picture of a player's
 * statistics. RegisterProfileScreens ties the builders to their template paths and the share scene
 * to its name, so it has to run before those are opened. A share goes from OnButtonClicked through
 * an additive scene load, a loader that creates the picture, and a coroutine that waits for the
 * picture and has it captured. It ends in OnScreenshotTaken, which unloads the scene and opens the
 * share composer or an error menu. The user, the loading screen and other outside services are
 * reached through ProfileServices, whose functions may be unset.
 */
#include "menus/profile/ProfileScreens.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/app/CoroutineManager.h"
#include "core/app/GameConstants.h"
#include "core/app/IMainController.h"
#include "core/localization/ILocalization.h"
#include "core/utils/CameraExtensions.h"
#include "core/utils/RawImage.h"
#include "core/utils/ShareUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/nodes/SocialNode.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/ErrorMenus.h"
#include "menus/achievements/AchievementPanel.h"
#include "menus/cards/AvatarSelection.h"
#include "menus/cards/CardSelectionMenus.h"
#include "menus/cards/SelectedIcons.h"
#include "menus/main/MainMenu.h"
#include "presentation/assets/IAssetManager.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

namespace {

namespace look = dialog_look;

// Shared with MainMenu, so the path registered below stays the same as the one declared there.
constexpr const char* kProfileMenu = MainMenu::PROFILE_MENU_PREFAB;
constexpr const char* kCosmeticsMenu = "Prefabs/Customization/CosmeticsMenu";
constexpr const char* kShareStatsPicture = "Prefabs/Profile/ShareStats";
constexpr const char* kShareStatsCamera = "ShareStatsCamera";

// Null both when no lookup function is set and when the lookup finds no user, so callers need a
// single check.
BrenmoorLocalUser* ProfileLocalUser() {
    const auto& find = ProfileServices::Get().localUser;
    return find ? find() : nullptr;
}

ILoadingScreen* ProfileLoadingScreen() {
    const auto& find = ProfileServices::Get().loadingScreen;
    return find ? find() : nullptr;
}

// Falls back to the key itself when there is no localization, so a text is never blank just
// because the service is absent.
std::string ProfileText(std::string_view key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : std::string(key);
}

void HideProfileLoadingScreen() {
    if (ILoadingScreen* loading = ProfileLoadingScreen()) loading->HideLoadingScreen();
}

// Every component T in the scene, inactive objects included.
template <class T>
T* FindInShareScene(const engine::Scene& scene) {
    // Goes root by root and stops at the first match, trying the root's own component before its
    // children. The true matters: ScreenshotScene switches its own object off in Awake, and a
    // search of active objects alone would not find it.
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (root == nullptr) continue;
        if (T* found = root->GetComponent<T>()) return found;
        auto children = root->GetComponentsInChildren<T>(true);
        if (!children.empty()) return children.front();
    }
    return nullptr;
}

}  // namespace

// One instance for the whole process, created on the first call. The reference is not const, so
// whoever sets up the game fills in the functions through it.
ProfileServices& ProfileServices::Get() {
    static ProfileServices services;
    return services;
}

// ---------------------------------------------------------------- statistics

void ProfileStatsPanel::TrySetTextFieldValue(engine::Text* textField, int32_t value) {
    // The number overloads only format; both end in the string overload, which holds the null
    // check.
    TrySetTextFieldValue(textField, std::to_string(value));
}
void ProfileStatsPanel::TrySetTextFieldValue(engine::Text* textField, uint32_t value) {
    TrySetTextFieldValue(textField, std::to_string(value));
}
void ProfileStatsPanel::TrySetTextFieldValue(engine::Text* textField, const std::string& value) {
    // A panel may leave out a statistic by leaving its field null.
    if (textField != nullptr) textField->text = value;
}

// Refills every count each time the panel is enabled. Without a user it returns early and the
// texts keep what they showed before.
void ProfileStatsPanel::OnEnable() {
    const BrenmoorLocalUser* user = ProfileLocalUser();
    if (user == nullptr) return;
    // Stays 0 when the description database does not exist or has no token description, so the
    // token field still gets a number.
    int32_t tokens = 0;
    if (DescriptionDatabase::HasInstance())
        if (const auto* token =
                DescriptionDatabase::instance().FindDescription<ItemDescription>(GameConstants::TOKEN_CURRENCY_ID))
            tokens = user->GetItemCount(*token, false);
    TrySetTextFieldValue(tokenCount, tokens);
    // A player who has not played yet has no statistics item: every count is 0.
    const GameStatisticsItem* stats = user->gameStatisticsItem();
    // The 0u keeps the whole expression unsigned and so picks the uint32_t overload; a count above
    // 2147483647 prints as it is instead of turning negative.
    TrySetTextFieldValue(classicMaxPelletCount, stats != nullptr ? stats->classicPelletCountMax : 0u);
    TrySetTextFieldValue(numPellets, stats != nullptr ? stats->totalPelletNumCount : 0u);
    TrySetTextFieldValue(killCount, stats != nullptr ? stats->totalKillCount : 0);
    TrySetTextFieldValue(daruzIdezazWinCount, stats != nullptr ? stats->daruzIdezazWins : 0);
    // The goldRush fields show the deathmatch statistics, here and in the two game counts below;
    // AddStatsPanel gives them the matching deathmatch captions.
    TrySetTextFieldValue(goldRushWinCount, stats != nullptr ? stats->deathmatchWins : 0);
    TrySetTextFieldValue(classicGameCount, stats != nullptr ? stats->classicPlayed : 0);
    TrySetTextFieldValue(goldRushGameCount, stats != nullptr ? stats->deathmatchPlayed : 0);
    TrySetTextFieldValue(daruzIdezazGameCount, stats != nullptr ? stats->daruzIdezazPlayed : 0);
}

// ---------------------------------------------------------------- sharing

void ShareProfileStatsButton::Awake() {
    click_ = onClick.Subscribe([this] { OnButtonClicked(); });
}

// Both handlers capture this, so they must be gone before the button is. The scene subscription is
// still live if the button is destroyed while the share scene loads.
void ShareProfileStatsButton::OnDestroy() {
    click_.Unsubscribe();
    sceneLoaded_.Unsubscribe();
}

// Puts the time into FILE_FORMAT, which must contain "{0}": without it find returns npos and
// replace throws std::out_of_range.
std::string ShareProfileStatsButton::FileNameAt(const std::tm& t) {
    char stamp[96];
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 2 print as 2000_03. A four-digit year
    // gives 19 characters, well inside the buffer, and the zero padding makes names sort by time.
    std::snprintf(stamp, sizeof stamp, "%04d_%02d_%02d_%02d_%02d_%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    std::string name = FILE_FORMAT;
    name.replace(name.find("{0}"), 3, stamp);
    return name;
}

void ShareProfileStatsButton::OnButtonClicked() {
    // A second tap while a picture is being taken would load the scene twice.
    if (isSharing) return;
    const auto& assets = ProfileServices::Get().assetManager;
    IAssetManager* assetManager = assets ? assets() : nullptr;
    if (assetManager == nullptr) return;
    // Set only once an asset manager is found, so the early return above leaves the button usable.
    // OnScreenshotTaken clears it again.
    isSharing = true;
    if (ILoadingScreen* loading = ProfileLoadingScreen()) loading->ShowLoadingScreen();
    // Subscribed before the load is requested, so the event cannot be missed even if the scene is
    // ready at once.
    sceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
    // Additive keeps the current scene, and with it this menu, loaded beside the share scene.
    sceneRequest_ = assetManager->LoadSceneAsync(SHARE_STATS_SCENE_NAME, engine::LoadSceneMode::Additive);
}

void ShareProfileStatsButton::OnSceneLoaded(engine::Scene& scene) {
    // The event reports every scene that loads, so others are passed over and the subscription
    // stays until the share scene arrives.
    if (scene.name() != SHARE_STATS_SCENE_NAME) return;
    // One load is handled per share; the next tap subscribes anew.
    sceneLoaded_.Unsubscribe();
    const auto& folderOf = ProfileServices::Get().temporaryCachePath;
    // The system's temporary folder stands in when no cache path function is set.
    const std::filesystem::path folder = folderOf ? folderOf() : std::filesystem::temp_directory_path().string();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string path = (folder / FileNameAt(local)).string();
    // At most one share picture is kept: the older ones go before the new one is taken.
    std::error_code error;
    // With the error code overload, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        // Searching backwards from position 0 can only match at the very start, so a file that
        // merely contains the prefix further on is kept.
        if (file.path().filename().string().rfind(FILE_PREFIX, 0) != 0) continue;
        // A file that cannot be deleted is skipped; it does not stop the share.
        std::error_code ignored;
        std::filesystem::remove(file.path(), ignored);
    }
    // This creates the picture in the scene, so it comes before the wait below, which looks for
    // the ScreenshotScene inside that picture.
    if (auto* loader = FindInShareScene<ScreenshotSceneLoader>(scene)) loader->Initialize();
    // On the shared host: the loading screen hides the menu that holds the button.
    CoroutineManager::StartCoroutine(WaitForScreenshotScene(&scene, path));
}

// Polls once a frame until the picture exists, then starts the capture. The path is taken by value
// because the coroutine outlives the caller's string, and the button is held weakly because its
// menu may close in the meantime.
engine::Routine ShareProfileStatsButton::WaitForScreenshotScene(engine::Scene* scene, std::string path) {
    engine::WeakRef<ShareProfileStatsButton> self(this);
    ScreenshotScene* screenshot = nullptr;
    while ((screenshot = FindInShareScene<ScreenshotScene>(*scene)) == nullptr) {
        co_await engine::NextFrame{};
        // The scene may have been unloaded during the frame. The pointer is compared with the
        // currently loaded scene of that name before the loop reads through it again.
        if (engine::SceneManager::Get().GetSceneByName(SHARE_STATS_SCENE_NAME) != scene) co_return;
    }
    // Runs when the capture is done. If the button is gone, nobody else would unload the share
    // scene, so the callback does it; there is then no share and no error menu.
    screenshot->TakeScreenshot(path, [self, scene, path](bool success) {
        if (ShareProfileStatsButton* button = self.Get())
            button->OnScreenshotTaken(scene, path, success);
        else if (engine::SceneManager::Get().GetSceneByName(SHARE_STATS_SCENE_NAME) == scene)
            engine::SceneManager::Get().UnloadSceneAsync(*scene);
    });
}

// Unloads the scene first, whether or not the capture worked, and only if the pointer still
// matches the loaded scene of that name. Then it frees the button for another share.
void ShareProfileStatsButton::OnScreenshotTaken(engine::Scene* scene, const std::string& path, bool success) {
    if (engine::SceneManager::Get().GetSceneByName(SHARE_STATS_SCENE_NAME) == scene)
        engine::SceneManager::Get().UnloadSceneAsync(*scene);
    isSharing = false;
    if (success) {
        ShareUtils::OpenAttachmentShareComposer(ProfileText("ShareProfileStatsTitle"), ProfileText("ShareProfileStatsMessage"),
                                                path);
        HideProfileLoadingScreen();
    } else {
        // The loading screen is not hidden here directly: that is left to the callback given to
        // the error menu.
        GenericErrorMenu::Create(ProfileText("ScreenshotFailed"), [] { HideProfileLoadingScreen(); });
    }
}

// ---------------------------------------------------------------- the share picture

ShareStatsScene::~ShareStatsScene() = default;

// Fills the picture's badge, name and friend code from the local user when the picture is switched
// on for a capture.
void ShareStatsScene::OnEnable() {
    BrenmoorLocalUser* user = ProfileLocalUser();
    if (user == nullptr) return;
    if (playerBadge != nullptr) {
        // Held in a member so the node stays alive after this method returns, since the badge is
        // handed only a raw pointer to it.
        socialNode_ = user->GetSocialUserNode();
        playerBadge->Clear();
        // A badge with a flag draws the player's flag beside the name and portrait.
        if (auto* withFlag = playerBadge->gameObject().GetComponent<PlayerBadgeWithFlag>()) {
            // This Initialize takes no name label, unlike the plain badge's below, so the label is
            // set on the badge beforehand.
            playerBadge->nameLabel = playerName;
            withFlag->Initialize(nullptr, socialNode_.get(), false);
        } else {
            playerBadge->Initialize(playerName, socialNode_.get(), false);
        }
    }
    if (ILocalization* localization = ILocalization::instance(); localization != nullptr && friendCode != nullptr) {
        // The token has to be set before the text is fetched, because the next call puts it into
        // the localized sentence.
        localization->SetReplacementToken("friendCode", user->friendCode);
        friendCode->text = localization->GetWithReplacementTokens("ShareStatsSceneFriendCode");
    }
}

// Keeps the picture off until a capture is asked for, so its texts are filled at that moment and
// not while it is being built.
void ScreenshotScene::Awake() { gameObject().SetActive(false); }

// Switches the object back on before anything else: this enables ShareStatsScene and the
// statistics panel, which fill in their texts, and gives the coroutine an active object to run on.
void ScreenshotScene::TakeScreenshot(const std::string& screenshotPath, std::function<void(bool)> callback) {
    gameObject().SetActive(true);
    StartCoroutine(TakeScreenshotRoutine(screenshotPath, std::move(callback)));
}

engine::Routine ScreenshotScene::TakeScreenshotRoutine(std::string path, std::function<void(bool)> callback) {
    // The capture finds its camera by object name, so the name must be the camera object's own. A
    // null camera passes an empty name.
    const std::string camera = screenshotCamera != nullptr ? screenshotCamera->gameObject().name() : std::string();
    co_await CameraExtensions::TakeScreenshotPNG(camera, width, height, path);
    // Off again before the callback, which may unload the whole scene.
    gameObject().SetActive(false);
    std::error_code error;
    // Success means that a file exists at the path. The error code overload turns a failed check
    // into false instead of an exception.
    const bool written = std::filesystem::exists(path, error);
    if (callback) callback(written);
}

void ScreenshotSceneLoader::Initialize() {
    // Created under this object, so the picture belongs to the share scene and goes when that
    // scene is unloaded.
    if (!assetReference.empty()) engine::Templates::Get().TryInstantiate(assetReference, &transform());
}

// Remembers name, avatar and flag as they are when the menu opens, for OnDisable to compare with.
// Without a profile nothing is taken, and OnDisable then does nothing.
void ProfilePanelAnalytics::OnEnable() {
    BrenmoorLocalUser* user = ProfileLocalUser();
    PlayerProfileItem* profile = user != nullptr ? user->playerProfileItem() : nullptr;
    taken_ = profile != nullptr;
    if (!taken_) return;
    initialName_ = profile->name;
    initialAvatarId_ = profile->avatarId;
    initialFlagId_ = profile->flagId;
}

void ProfilePanelAnalytics::OnDisable() {
    if (!taken_) return;
    // Cleared before the other checks, so one snapshot is compared at most once.
    taken_ = false;
    BrenmoorLocalUser* user = ProfileLocalUser();
    PlayerProfileItem* profile = user != nullptr ? user->playerProfileItem() : nullptr;
    if (profile == nullptr) return;
    // Only the end state counts: changing avatar 1 to 2 and back to 1 before closing sends no
    // update.
    const bool changed =
        profile->name != initialName_ || profile->flagId != initialFlagId_ || profile->avatarId != initialAvatarId_;
    if (changed && ProfileServices::Get().sendAttributeUpdate) ProfileServices::Get().sendAttributeUpdate();
}

// ---------------------------------------------------------------- templates

namespace {

// Makes one row: a caption 110 left of x and the value 120 right of it. Only the value's text is
// returned, for the panel to fill; the caption keeps its localized key.
engine::Text* StatsValue(engine::GameObject& parent, const char* name, const char* key, float y, float x = 0.0f) {
    look::Label(parent, (std::string(name) + "Label").c_str(), key, {x - 110.0f, y}, {260.0f, 34.0f}, 20.0f);
    return look::Label(parent, name, "", {x + 120.0f, y}, {160.0f, 34.0f}, 22.0f, look::kPrimaryColor);
}

// Serves both the profile menu and the share picture, so a row added here appears in both.
ProfileStatsPanel* AddStatsPanel(engine::GameObject& parent, glm::vec2 at) {
    engine::GameObject* panel = look::Place(look::Child(parent, "ProfileStatsPanel"), at, {480.0f, 340.0f});
    look::Fill(*panel, look::kPanelColor)->raycastTarget = false;
    auto* stats = panel->AddComponent<ProfileStatsPanel>();
    // The nine rows are 34 apart, from 140 down to -132, which equals the row height, so they
    // touch without overlapping. A tenth at -166 would reach past the panel's lower edge at -170.
    stats->classicMaxPelletCount = StatsValue(*panel, "ClassicMaxPelletCount", "ProfileStatsBestEndless", 140.0f);
    stats->numPellets = StatsValue(*panel, "NumPellets", "ProfileStatsPellets", 106.0f);
    stats->killCount = StatsValue(*panel, "KillCount", "ProfileStatsKills", 72.0f);
    stats->tokenCount = StatsValue(*panel, "TokenCount", "ProfileStatsTokens", 38.0f);
    stats->classicGameCount = StatsValue(*panel, "ClassicGameCount", "ProfileStatsEndlessPlayed", 4.0f);
    stats->goldRushGameCount = StatsValue(*panel, "GoldRushGameCount", "ProfileStatsDeathMatchPlayed", -30.0f);
    stats->goldRushWinCount = StatsValue(*panel, "GoldRushWinCount", "ProfileStatsDeathMatchWins", -64.0f);
    stats->daruzIdezazGameCount = StatsValue(*panel, "DaruzIdezazGameCount", "ProfileStatsDaruzIdezazPlayed", -98.0f);
    stats->daruzIdezazWinCount = StatsValue(*panel, "DaruzIdezazWinCount", "ProfileStatsDaruzIdezazWins", -132.0f);
    return stats;
}

// A square button with an icon container and a caption under it.
engine::GameObject* ProfileIconButton(engine::GameObject& parent, const char* name, const char* key, glm::vec2 at,
                               std::function<void()> click) {
    engine::GameObject* object = look::Place(look::Child(parent, name), at, {110.0f, 110.0f});
    look::Fill(*object, look::kPanelColor);
    object->AddComponent<engine::Button>()->onClick.Add(std::move(click));
    // Half the button is 55 high and half the caption 14, so at -72 the caption's top lies at -58,
    // just 3 below the button.
    look::Label(*object, "Caption", key, {0.0f, -72.0f}, {170.0f, 28.0f}, 18.0f);
    return object;
}

engine::Transform* ProfileIconContainer(engine::GameObject& button) {
    return &look::Place(look::Child(button, "IconContainer"), {0.0f, 0.0f}, {90.0f, 90.0f})->transform();
}

// The icon component sits on the holder and its button on a child. The click calls the given
// member function on the icon, so one template serves every accessory kind; callers name Icon
// explicitly and pass that class's own method.
template <class Icon>
void AccessoryIcon(engine::GameObject& parent, const char* name, const char* key, glm::vec2 at, void (Icon::*tap)()) {
    engine::GameObject* holder = look::Place(look::Child(parent, name), at, {110.0f, 110.0f});
    auto* icon = holder->AddComponent<Icon>();
    engine::GameObject* button = ProfileIconButton(*holder, "Button", key, {0.0f, 0.0f}, [icon, tap] { (icon->*tap)(); });
    icon->iconContainer = ProfileIconContainer(*button);
}

// Builds the menu under root. MenuBase is added first because the click handlers capture it as a
// raw pointer; it lives on the same root as the buttons, so they go together.
void BuildProfileMenu(engine::GameObject& root) {
    auto* base = root.AddComponent<MenuBase>();
    root.AddComponent<ProfilePanelAnalytics>();
    look::ScaledCanvas(root);
    constexpr glm::vec2 kSize{1160.0f, 620.0f};
    look::Card(root, kSize);
    look::Title(root, "TitleText", "ProfileMenuTitle", kSize);
    // The player's badge with the chosen avatar, replaced by the Facebook picture when used.
    engine::GameObject* avatar = ProfileIconButton(root, "AvatarButton", "ProfileMenuAvatar", {-420.0f, 130.0f},
                                            [base] { SelectAvatarMenu::Create(base); });
    auto* avatarIcon = avatar->AddComponent<SelectedAvatarIcon>();
    engine::GameObject* avatarImage = look::Place(look::Child(*avatar, "AvatarImage"), {0.0f, 0.0f}, {90.0f, 90.0f});
    avatarIcon->avatarImage = avatarImage->AddComponent<engine::Image>();
    // Lets taps pass through the image to the button behind it; the other images laid over buttons
    // do the same.
    avatarIcon->avatarImage->raycastTarget = false;
    engine::GameObject* facebookImage = look::Place(look::Child(*avatar, "FacebookImage"), {0.0f, 0.0f}, {90.0f, 90.0f});
    avatarIcon->facebookImage = facebookImage->AddComponent<RawImage>();
    avatarIcon->facebookImage->raycastTarget = false;
    // Hidden from the start, so the chosen avatar is what shows until the Facebook picture is
    // switched on.
    facebookImage->SetActive(false);

    engine::GameObject* flag = ProfileIconButton(root, "FlagButton", "ProfileMenuFlag", {-270.0f, 130.0f},
                                          [base] { SelectFlagMenu::Create(base); });
    auto* flagIcon = flag->AddComponent<SelectedFlagIcon>();
    engine::GameObject* flagImage = look::Place(look::Child(*flag, "FlagImage"), {0.0f, 0.0f}, {90.0f, 60.0f});
    flagIcon->iconImage = flagImage->AddComponent<engine::Image>();
    flagIcon->iconImage->raycastTarget = false;

    // Shown only to a player signed in with Facebook.
    engine::GameObject* useFacebook = look::Place(look::Child(root, "UseFacebookInfoToggle"), {-345.0f, -20.0f},
                                                  {300.0f, 50.0f});
    look::Fill(*useFacebook, look::kPanelColor);
    look::Label(*useFacebook, "Label", "ProfileMenuUseFacebookInfo", {30.0f, 0.0f}, {240.0f, 40.0f}, 18.0f);
    engine::GameObject* check = look::Place(look::Child(*useFacebook, "Checkmark"), {-125.0f, 0.0f}, {30.0f, 30.0f});
    auto* toggle = useFacebook->AddComponent<engine::Toggle>();
    // The toggle shows and hides this mark as its state changes, so the mark is a child of its own
    // and not the row's background.
    toggle->graphic = look::Fill(*check, look::kPrimaryColor);
    useFacebook->AddComponent<UseFacebookInfoToggle>()->toggle = toggle;

    AddStatsPanel(root, {250.0f, 20.0f});

    // Created without a click handler, because the component that does the work can only be added
    // once the button object exists.
    engine::GameObject* share = look::Button(root, "ShareButton", "ProfileMenuShare", nullptr, true, {250.0f, -240.0f},
                                             {240.0f, 64.0f});
    auto* shareButton = share->AddComponent<ShareProfileStatsButton>();
    // Hands the engine button's click on to the share component, whose Awake subscribes
    // OnButtonClicked to its own onClick.
    share->GetComponent<engine::Button>()->onClick.Add([shareButton] { shareButton->OnPointerClick(); });
    look::Button(root, "CosmeticsButton", "ProfileMenuCosmetics", [base] {
        // Opens the template registered under this path, with the profile menu as the menu it is
        // opened from.
        MenuBase::Create(kCosmeticsMenu, base, true);
    }, true, {-345.0f, -130.0f}, {300.0f, 64.0f});
    // The achievements, with the count of rewards ready to collect.
    AddAchievementsButton(root, "AchievementsButton", "ProfileMenuAchievements", {-50.0f, -240.0f}, {240.0f, 64.0f});
    look::Button(root, "BackButton", "CardMenuClose", [base] { base->OnBackClick(); }, false, {-345.0f, -240.0f},
                 {240.0f, 64.0f});
}

void BuildCosmeticsMenu(engine::GameObject& root) {
    auto* base = root.AddComponent<MenuBase>();
    look::ScaledCanvas(root);
    constexpr glm::vec2 kSize{1200.0f, 660.0f};
    look::Card(root, kSize);
    look::Title(root, "TitleText", "CosmeticsMenuTitle", kSize);
    engine::GameObject* snake = look::Place(look::Child(root, "PlayerSnakeIcon"), {-470.0f, 150.0f}, {150.0f, 150.0f});
    look::Fill(*snake, look::kPanelColor)->raycastTarget = false;
    snake->AddComponent<PlayerSnakeIcon>()->iconContainer =
        &look::Place(look::Child(*snake, "IconContainer"), {0.0f, 0.0f}, {130.0f, 130.0f})->transform();
    // The five accessories stand in one row, 170 apart from -260 to 420. With buttons 110 wide
    // that leaves gaps of 60, while the captions, 170 wide, just meet.
    AccessoryIcon<SelectedDeathEffectIcon>(root, "SelectedDeathEffectIcon", "CosmeticsMenuDeathEffect",
                                           {-260.0f, 150.0f}, &SelectedDeathEffectIcon::OnDeathEffectClick);
    AccessoryIcon<SelectedPelletSkinIcon>(root, "SelectedPelletSkinIcon", "CosmeticsMenuPellets", {-90.0f, 150.0f},
                                          &SelectedPelletSkinIcon::OnPelletSkinClick);
    AccessoryIcon<SelectedKillEmoteIcon>(root, "SelectedKillEmoteIcon", "CosmeticsMenuKillEmote", {80.0f, 150.0f},
                                         &SelectedKillEmoteIcon::OnKillEmoteClick);
    AccessoryIcon<SelectedSpeedUpEffectIcon>(root, "SelectedSpeedUpEffectIcon", "CosmeticsMenuSpeedUp",
                                             {250.0f, 150.0f}, &SelectedSpeedUpEffectIcon::OnSpeedUpEffectClick);
    AccessoryIcon<SelectedEggSkinIcon>(root, "SelectedEggSkinIcon", "CosmeticsMenuEgg", {420.0f, 150.0f},
                                       &SelectedEggSkinIcon::OnEggClick);
    // The snakes the player owns or may get, two rows.
    engine::GameObject* grid = look::Place(look::Child(root, "CharacterMenu"), {0.0f, -100.0f}, {1120.0f, 220.0f});
    auto* characters = grid->AddComponent<CharacterMenu>();
    BuildCardSelectionLayout(*grid, *characters, 2);
    characters->entryPrefab = card_templates::CHARACTER_ENTRY;
    look::Button(root, "BackButton", "CardMenuClose", [base] { base->OnBackClick(); }, false, {0.0f, -270.0f},
                 {240.0f, 64.0f});
}

// Builds the picture as a canvas of its own, never meant for the window. ScreenshotScene sits on
// the root, so switching that object on and off covers the badge, the texts and the statistics
// together.
void BuildShareStatsPicture(engine::GameObject& root) {
    constexpr glm::vec2 kPicture{1024.0f, 512.0f};
    auto* screenshot = root.AddComponent<ScreenshotScene>();
    // Capture size and canvas size both come from kPicture, 1024 by 512. They must stay equal, or
    // the layout would no longer fill the image.
    screenshot->width = static_cast<int32_t>(kPicture.x);
    screenshot->height = static_cast<int32_t>(kPicture.y);
    engine::GameObject* cameraObject = engine::GameObject::Create(kShareStatsCamera, &root.transform());
    screenshot->screenshotCamera = cameraObject->AddComponent<engine::Camera>();
    // It draws nothing on screen: the capture draws the picture's canvas into its target.
    screenshot->screenshotCamera->cullingMask = 0;
    screenshot->screenshotCamera->clearFlags = engine::CameraClear::Nothing;
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = screenshot->screenshotCamera;
    // Without this override the canvas would take its size from the screen and not from the
    // picture.
    canvas->screenSizeOverride = {screenshot->width, screenshot->height};
    // Laid out in the picture's own pixels, whatever the window's size.
    canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    engine::RectOf(root);
    engine::GameObject* background = look::Child(root, "Background");
    engine::RectOf(*background).StretchToParent();
    look::Fill(*background, look::kCardColor);
    auto* scene = root.AddComponent<ShareStatsScene>();
    engine::GameObject* badge = look::Place(look::Child(root, "PlayerBadge"), {-330.0f, 120.0f}, {160.0f, 160.0f});
    look::Fill(*badge, look::kPanelColor)->raycastTarget = false;
    scene->playerBadge = badge->AddComponent<PlayerBadge>();
    engine::GameObject* avatar = look::Place(look::Child(*badge, "AvatarImage"), {0.0f, 0.0f}, {140.0f, 140.0f});
    scene->playerBadge->avatarImage = avatar->AddComponent<engine::Image>();
    engine::GameObject* picture = look::Place(look::Child(*badge, "FacebookImage"), {0.0f, 0.0f}, {140.0f, 140.0f});
    scene->playerBadge->facebookImage = picture->AddComponent<RawImage>();
    picture->SetActive(false);
    auto* withFlag = badge->AddComponent<PlayerBadgeWithFlag>();
    // The flag component works on the badge beside it, so it gets the same PlayerBadge that
    // ShareStatsScene holds. Its presence sends ShareStatsScene::OnEnable down the branch with the
    // flag.
    withFlag->playerBadge = scene->playerBadge;
    withFlag->flag = look::Place(look::Child(root, "Flag"), {-220.0f, 40.0f}, {60.0f, 40.0f})->AddComponent<engine::Image>();
    // Alpha 0 keeps the empty image from showing as a white box until the flag's colour is set.
    withFlag->flag->color = {1.0f, 1.0f, 1.0f, 0.0f};
    scene->playerName = look::Label(root, "PlayerName", "", {-330.0f, -10.0f}, {320.0f, 50.0f}, 34.0f, look::kTitleColor);
    scene->friendCode = look::Label(root, "FriendCode", "", {-330.0f, -70.0f}, {320.0f, 40.0f}, 22.0f);
    AddStatsPanel(root, {230.0f, 0.0f});
}

}  // namespace

// Registers builder functions only; nothing is created until a path is instantiated or the scene
// is loaded.
void RegisterProfileScreens() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(kProfileMenu, BuildProfileMenu);
    templates.Register(kCosmeticsMenu, BuildCosmeticsMenu);
    templates.Register(kShareStatsPicture, BuildShareStatsPicture);
    // The scene starts with nothing but the loader and the path of the picture. The picture itself
    // is created later, when OnSceneLoaded calls the loader's Initialize.
    engine::SceneManager::Get().RegisterScene(ShareProfileStatsButton::SHARE_STATS_SCENE_NAME, [](engine::Scene& scene) {
        engine::GameObject* object = engine::GameObject::Create("ScreenshotSceneLoader", scene);
        object->AddComponent<ScreenshotSceneLoader>()->assetReference = kShareStatsPicture;
    });
}

}  // namespace brenmoor

/*
 * Runs the main menu screen and the pieces placed on it: the loader that instantiates it from a
 * template, the mode buttons, the tiles of locked modes and the shop and skin buttons. The menu
 * itself holds little logic; on enable and disable it calls hooks from MainMenuServices in a fixed
 * order, and any hook may be unset. Choosing a mode leads to PowerupSelectionMenu, either from a
 * button click or from a mode left in the shared selection before the menu starts. The user, the
 * description database and the localization can be absent, and the widgets then fall back to an
 * empty or locked state.
 */
#include "menus/main/MainMenu.h"

#include <functional>

#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "menus/customize/SnakeUnlockMenu.h"
#include "menus/main/MainMenuServices.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "menus/settings/SettingsMenu.h"
#include "presentation/audio/AudioPlayer.h"
#include "ui/menus/MenuBase.h"
#include "ui/standins/MatchHud.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {

namespace {

// Calling an empty std::function throws, so an unset hook is skipped here and the hooks after it
// still run.
void Run(const std::function<void()>& hook) {
    if (hook) hook();
}

// Null both when no provider is set and when the provider has no user, so callers test the result
// before use.
BrenmoorLocalUser* MenuUser() {
    const auto& localUser = MainMenuServices::Get().localUser;
    return localUser ? localUser() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- main menu

MainMenu* MainMenu::instance = nullptr;

// The choice is stored outside the menu object, so it can be set before a menu exists and survives
// the menu's destruction.
std::optional<GameMode>& MainMenu::selectedGameMode() { return MainMenuSelection::selectedGameMode; }

MenuBase* MainMenu::menuBase() const { return gameObject().GetComponent<MenuBase>(); }

void MainMenu::OnSettingsClick() { SettingsMenu::TryCreate(menuBase()); }

void MainMenu::Awake() { instance = this; }

void MainMenu::Start() {
    // The replay choice is consumed once, whatever the selection makes of it.
    if (std::optional<GameMode> mode = selectedGameMode()) {
        // The mode was copied out above, so clearing the shared choice first leaves the value
        // passed on intact, and a later Start does not open the selection again.
        selectedGameMode().reset();
        PowerupSelectionMenu::TryCreate(*mode);
    }
    if (!music.empty()) AudioPlayer::Play2D(music, AudioType::Music, true, 1.0f, nullptr);
}

// Runs again whenever the menu is re-enabled, not once per menu, so a hook added here must bear
// repeated calls.
void MainMenu::OnEnable() {
    const MainMenuServices& services = MainMenuServices::Get();
    Run(services.freeResources);
    Run(services.refundUncommittedCosts);
    Run(services.handleForcedUpdate);
    Run(services.grantPendingChestRewards);
    Run(services.resetSelectedPowerUp);
    Run(services.triggerMainMenuTutorial);
    Run(services.processNextPurchase);
    Run(services.resumeGifts);
    Run(services.resumeVip);
    Run(services.enqueuePendingRewards);
    Run(services.queuePopup);
    Run(services.enqueueModeUnlocks);
    Run(services.enqueuePromoGifts);
    Run(services.showNews);
    Run(services.handleDeeplink);
    Run(services.handleLaunchNotification);
    Run(services.freeMemory);
}

void MainMenu::OnDisable() {
    const MainMenuServices& services = MainMenuServices::Get();
    // An unset check counts as no controller, and the gifts and VIP resumed by OnEnable are then
    // not suspended.
    if (!services.mainControllerExists || !services.mainControllerExists()) return;
    Run(services.suspendGifts);
    Run(services.suspendVip);
}

void MainMenu::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Back)) return;
    MenuBase* menu = menuBase();
    // Back is ignored while another menu lies on top, so one key press does not also raise the
    // quit dialog underneath.
    if (menu == nullptr || !menu->IsTopMenu()) return;
    quitConfirmation_ = QuitGameConfirmMenu::Create(
        [] { Run(MainMenuServices::Get().quitApplication); }, menu,
        std::string(QuitGameConfirmMenu::QUIT_APPLICATION_TITLE), true);
}

void MainMenu::OnDestroy() {
    // A newer menu may have registered itself already: if A wakes, then B, and A is destroyed, the
    // instance must stay B.
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- loader

void MainMenuLoader::Start() {
    engine::Templates& templates = engine::Templates::Get();
    if (!templates.Contains(mainMenuReference)) return;
    engine::GameObject* made = templates.Instantiate(mainMenuReference);
    if (made == nullptr) return;
    if (auto* canvas = made->GetComponent<engine::Canvas>()) {
        // Without a camera the canvas keeps its template's render mode. The layout runs in both
        // cases, and after the camera is set so that it sees the final mode.
        if (uiCamera != nullptr) {
            canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
            canvas->worldCamera = uiCamera;
        }
        canvas->Layout();
    }
    mainMenu_ = made->GetComponent<MainMenu>();
}

// ---------------------------------------------------------------- mode buttons

void SelectGameModeButton::Awake() {
    description_ = GameManager::FindGameModeDescription(gameMode);
    if (BrenmoorLocalUser* user = MenuUser()) gameStatisticsItem_ = user->gameStatisticsItem();
}

void SelectGameModeButton::OnClick() {
    const GameMode mode = gameMode;
    // Looked up again: the user's items may have changed since the button was made, and a
    // button on a panel never shown has not been set up yet.
    if (description_ == nullptr) description_ = GameManager::FindGameModeDescription(mode);
    if (BrenmoorLocalUser* user = MenuUser()) gameStatisticsItem_ = user->gameStatisticsItem();
    // Without statistics the count is 0, as for a new player. With a limit of 3, the help shows at
    // 0, 1 and 2 matches played, and from 3 on the click goes straight to the power-up choice.
    const int played = gameStatisticsItem_ != nullptr ? gameStatisticsItem_->GetMatchesPlayed(mode) : 0;
    if (!helpMenuPrefab.empty() && description_ != nullptr && played < description_->showHelpMenuForXGames &&
        engine::Templates::Get().Contains(helpMenuPrefab)) {
        if (MenuBase* help = MenuBase::Create(helpMenuPrefab, MenuBase::topMenu(), false)) {
            // Not when the help menu goes with the whole scene.
            engine::WeakRef<SelectGameModeButton> self(this);
            // The choice opens when the help menu is destroyed, hence the return below, which
            // keeps it from opening twice. If the help menu could not be created, control falls
            // through to the direct opening.
            help->DestroyEvent.Add([self, mode](MenuBase*) {
                SelectGameModeButton* button = self.Get();
                if (button != nullptr && !button->gameObject().IsPendingDestroy()) PowerupSelectionMenu::TryCreate(mode);
            });
            return;
        }
    }
    PowerupSelectionMenu::TryCreate(mode);
}

// ---------------------------------------------------------------- locked tiles

void GameModeEntry::Awake() {
    // A reference of 0 means none. The description then stays null and Refresh leaves both panels
    // as they are.
    if (DescriptionDatabase::HasInstance() && gameModeDescriptionReference != 0)
        gameModeDescription_ =
            DescriptionDatabase::instance().FindDescription<GameModeDescription>(gameModeDescriptionReference);
}

void GameModeEntry::OnEnable() { Refresh(); }

// Looks at the first rule alone, with kills taking precedence over pellets. A rule of 50 kills
// with 20 made puts 30 into the text; a rule with neither count gives an empty text.
std::string GameModeEntry::LockedText(const GameModeDescription& description, const GameStatisticsItem* statistics) {
    // A group without a statistics rule is locked by something else: no count to show.
    const auto& rules = description.requirementGroup.gameStatisticsRequirement;
    if (rules.empty()) return {};
    const GameStatisticsRequirement& first = rules.front();
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) return {};
    const int32_t kills = statistics != nullptr ? statistics->totalKillCount : 0;
    const uint32_t pellets = statistics != nullptr ? statistics->totalPelletCount : 0u;
    if (first.killCount >= 1) {
        // The difference wraps as the counts' own 32-bit arithmetic does.
        const auto left = static_cast<int32_t>(static_cast<uint32_t>(first.killCount) - static_cast<uint32_t>(kills));
        // The token must be set before the text is fetched, since the fetch fills it in.
        localization->SetReplacementToken("killCount", std::to_string(left));
        return localization->GetWithReplacementTokens(KILL_COUNT_TEXT);
    }
    if (first.pelletCollectedCount != 0) {
        const uint32_t left = first.pelletCollectedCount - pellets;
        localization->SetReplacementToken("pelletCount", std::to_string(left));
        return localization->GetWithReplacementTokens(PELLET_COUNT_TEXT);
    }
    return {};
}

void GameModeEntry::Refresh() {
    if (gameModeDescription_ == nullptr) return;
    const auto& contextOf = MainMenuServices::Get().requirementContext;
    const IRequirementContext* context = contextOf ? contextOf() : nullptr;
    // No context means locked, so a mode is not offered before its requirements can be checked.
    const bool unlocked = context != nullptr && gameModeDescription_->requirementGroup.IsSatisfied(*context);
    // The tooltip is written just for a locked mode; on unlocking, the old text stays in the
    // entry.
    if (!unlocked && tooltipEntry != nullptr) {
        BrenmoorLocalUser* user = MenuUser();
        tooltipEntry->SetTooltip(LockedText(*gameModeDescription_, user != nullptr ? user->gameStatisticsItem() : nullptr));
    }
    if (activePanel != nullptr) activePanel->SetActive(unlocked);
    if (lockedPanel != nullptr) lockedPanel->SetActive(!unlocked);
}

// ---------------------------------------------------------------- shop button room

void ButtonLayoutElement::Show() {
    if (layoutElement == nullptr) return;
    layoutElement->preferredWidth = preferredWidth;
    layoutElement->preferredHeight = preferredHeight;
}

// Takes the button's room away by zeroing its preferred size without deactivating anything; Show
// restores it from this component's own width and height.
void ButtonLayoutElement::Hide() {
    if (layoutElement == nullptr) return;
    layoutElement->preferredWidth = 0.0f;
    layoutElement->preferredHeight = 0.0f;
}

void EquippedSnakeCustomizeButton::Refresh() {
    if (button == nullptr) return;
    BrenmoorLocalUser* user = MenuUser();
    const PlayerProfileItem* profile = user != nullptr ? user->playerProfileItem() : nullptr;
    // A profile whose skin id names no skin (a stored record without one) shows no skin rather
    // than stopping the main menu.
    button->skin = profile != nullptr && DescriptionDatabase::HasInstance()
                       ? dynamic_cast<SnakeSkinItemDescription*>(DescriptionDatabase::instance().FindDescription(
                             profile->skinId, engine::ClassOf<SnakeSkinItemDescription>()))
                       : nullptr;
}

}  // namespace brenmoor

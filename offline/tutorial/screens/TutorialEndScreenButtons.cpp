/*
 * Carries out the closing choice of a tutorial after the script has ended, not at the tap. A
 * button first subscribes to the script manager's FinishedEvent, and its OnFinish then opens the
 * customisation or leads to a match. The match may come after a help menu, whose destruction
 * triggers it.
 */
#include "offline/tutorial/screens/TutorialEndScreenButtons.h"

#include "backend/services/IValidationService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemDescription.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "match/GameManager.h"
#include "offline/tutorial/script/TutorialScriptManager.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {
// Selects the mode and starts the match with its power-up; the help menu may be gone by then.
void StartMatch(GameManager* gameManager, GameMode gameMode, const PowerUpDescription* powerUp) {
    // A help menu destroyed while the game is quitting also leads here, and no match may start
    // then.
    TutorialScriptServices& services = TutorialScriptServices::current();
    if (services.IsQuitting()) return;
    if (gameManager != nullptr) {
        gameManager->selectedGameModeDescription = GameManager::FindGameModeDescription(gameMode);
        gameManager->CreateGame(powerUp);
    }
    // Opened even without a game manager, in which case no match has been created.
    if (services.openEndlessLobbyMenu) services.openEndlessLobbyMenu();
}
}  // namespace

void TutorialCustomizeSnakeButton::CustomizeSnake() {
    // Without a manager there is no event to wait for, so the tap has no effect here.
    if (tutorialScriptManager == nullptr) return;
    finished_ = tutorialScriptManager->FinishedEvent.Subscribe([this](bool) { OnFinish(); });
}

void TutorialCustomizeSnakeButton::OnFinish() {
    // Dropped first, so one subscription leads to one call. The event's bool is ignored, and every
    // ending is handled alike.
    finished_.Unsubscribe();
    TutorialScriptServices& services = TutorialScriptServices::current();
    // Stays null without a user or profile; the menu is then opened with no skin given.
    const SnakeSkinItemDescription* skin = nullptr;
    if (services.localUser != nullptr)
        if (const PlayerProfileItem* profile = services.localUser->playerProfileItem())
            skin = DescriptionDatabase::instance().FindDescription<SnakeSkinItemDescription>(profile->skinId);
    if (services.openSnakeCustomizeMenu) services.openSnakeCustomizeMenu(skin);
}

void TutorialStartGameButton::Awake() {
    if (gameManager == nullptr) gameManager = TutorialScriptServices::current().gameManager;
}

void TutorialStartGameButton::StartGame() {
    if (tutorialScriptManager == nullptr) return;
    finished_ = tutorialScriptManager->FinishedEvent.Subscribe([this](bool) { OnFinish(); });
}

void TutorialStartGameButton::OnFinish() {
    finished_.Unsubscribe();
    // Repeated from Awake for the case that the services had no game manager at that time.
    if (gameManager == nullptr) gameManager = TutorialScriptServices::current().gameManager;
    // Local copies let the lambda below capture plain values and not this button.
    GameManager* manager = gameManager;
    const GameMode mode = gameMode;
    const PowerUpDescription* powerUp = startingPowerUp;
    MenuBase* helpMenu = nullptr;
    if (helpMenuPrefab != nullptr) {
        MenuBase* top = MenuBase::topMenu();
        // The help menu is given the menu before the top one as its predecessor, or null when no
        // menu is open.
        helpMenu = MenuBase::Create(*helpMenuPrefab, top != nullptr ? top->prevMenu() : nullptr, false);
    }
    // No prefab, or no menu made from it, skips the help and starts the match directly.
    if (helpMenu == nullptr) {
        StartMatch(manager, mode, powerUp);
        return;
    }
    // This button goes with the tutorial; the menu's end starts the match.
    helpMenu->DestroyEvent.Add([manager, mode, powerUp](MenuBase*) { StartMatch(manager, mode, powerUp); });
}

void TutorialCancelVoucher::CancelVoucher() {
    if (voucherDescription == nullptr) return;
    TutorialScriptServices& services = TutorialScriptServices::current();
    // The voucher is removed through the service and from the local items, one piece. Each removal
    // happens even if the other's service is absent.
    if (services.validationService != nullptr) services.validationService->RemoveVoucher(*voucherDescription);
    if (services.localUser != nullptr) services.localUser->TryRemoveItem(*voucherDescription, 1);
}

}  // namespace brenmoor

/*
 * Keeps the pointers a mode works with and runs the death sequence as a coroutine: it clears the
 * screen, shows the explanation, waits and hides it again. Each step tests its pointer first, so a
 * mode without one of these parts skips that step and the rest still runs.
 */
#include "match/modes/GameModeManager.h"

#include "match/celebrations/CelebrationManager.h"
#include "match/modes/IModeController.h"
#include "ui/match/GameNotificationContainer.h"
#include "ui/match/SnakeDeathTypeExplanation.h"

namespace brenmoor {

// gameNotificationContainer, celebrationManager and menus are not among the arguments: they stay
// null until set directly.
void GameModeManager::Initialize(const GameModeDescription* gameModeDescription, IModeController* controller,
                                 ISnakeViews* controllerSnakeManager, IGameClient* gameClient,
                                 SnakeDeathTypeExplanation* deathTypeExplanation,
                                 GameModePreloaderBase* modePreloader) {
    description = gameModeDescription;
    gameController = controller;
    snakeManager = controllerSnakeManager;
    client = gameClient;
    snakeDeathTypeExplanation = deathTypeExplanation;
    preloader = modePreloader;
}

engine::Routine GameModeManager::HandleSnakeDeath(SnakeDeathType deathType) {
    // The game UIs stay hidden when this routine ends: nothing here shows them again.
    if (gameController != nullptr) gameController->SetGameUIsVisible(false);
    if (gameNotificationContainer != nullptr) gameNotificationContainer->TryDestroyCurrentNotification();
    if (celebrationManager != nullptr) celebrationManager->DestroyAllBadges();
    if (snakeDeathTypeExplanation != nullptr) snakeDeathTypeExplanation->TryShow(deathType);
    co_await engine::WaitSeconds{DEATH_EXPLANATION_DURATION};
    // Tested again because the member can change while the routine is suspended.
    if (snakeDeathTypeExplanation != nullptr) snakeDeathTypeExplanation->Hide();
}

}  // namespace brenmoor

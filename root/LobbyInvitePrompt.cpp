/*
 * Decides whether a lobby invite may interrupt the player, and opens its confirmation menu.
 * CanShow reads the active scene and the tutorial state; Show keeps the invite's values, builds
 * the localised text and holds the game-action queue paused until the menu is destroyed.
 */
#include "root/LobbyInvitePrompt.h"

#include "core/app/GameActionQueue.h"
#include "core/app/GameConstants.h"
#include "engine/SceneManager.h"
#include "offline/tutorial/TutorialGameAction.h"
#include "offline/tutorial/TutorialManager.h"
#include "root/MainController.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

bool LobbyInvitePrompt::CanShow(GameActionQueue* queue, TutorialManager* tutorials) {
    if (engine::SceneManager::Get().ActiveSceneName() == GameConstants::APPLICATION_LOADING_SCENE) return false;
    // The queue is looked at only when a tutorial manager was given; with a null one the scene
    // name alone decides.
    if (tutorials != nullptr) {
        const TutorialDescription* running = tutorials->currentTutorial();
        if (running != nullptr && running->id != GameConstants::FINAL_TUTORIAL_ID) return false;
        if (queue != nullptr && queue->HasQueuedGameAction<TutorialGameAction>()) return false;
    }
    return true;
}

void LobbyInvitePrompt::Show(const std::string& code, const std::string& name, const std::string& mode) {
    gameCode = code;
    friendName = name;
    gameMode = mode;
    ++shownCount;
    // Without a localisation instance, text keeps what an earlier call left in it.
    if (ILocalization* localization = ILocalization::instance()) {
        localization->SetReplacementToken("friendName", name);
        localization->SetReplacementToken("gameMode", mode);
        text = localization->GetWithReplacementTokens("JoinLobbyFromInviteConfirm");
    }
    MainController* mc = MainController::instance;
    GameActionQueue* queue = mc ? mc->gameActionQueue.get() : nullptr;
    if (queue) queue->paused = true;
    MenuBase* menu = FixedMenu::Create(PREFAB);
    // Whichever way the player closes it, the queue runs again.
    menu->DestroyEvent.Add([](MenuBase*) {
        // Looked up afresh, since the controller may have gone while the menu was open.
        if (MainController* controller = MainController::instance; controller && controller->gameActionQueue)
            controller->gameActionQueue->paused = false;
    });
}

}  // namespace brenmoor

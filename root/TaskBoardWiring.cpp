/*
 * Registers the task board templates and gives the menus functions that fetch the user, clock, ad
 * manager and loading screen on each call, answering null while no main controller exists.
 */
#include "root/TaskBoardWiring.h"

#include "engine/Engine.h"
#include "menus/tasks/TaskBoardMenus.h"
#include "menus/tasks/TaskBoardTemplates.h"
#include "root/MainController.h"
#include "services/ads/AdManager.h"

namespace brenmoor {

void InstallTaskBoardScreens(MainController&) {
    // Only the templates depend on a current engine; the hooks are set either way.
    if (engine::Engine::HasCurrent()) TaskBoardTemplates::Register();

    // Each hook finds the main controller of the moment: a restart replaces it.
    TaskBoardMenuServices& services = TaskBoardMenuServices::Get();
    services.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    services.gameDateTime = []() -> IGameDateTime* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->gameDateTime : nullptr;
    };
    services.adManager = []() -> AdManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->adManager.get() : nullptr;
    };
    // The controller is itself the loading screen, and a null instance converts to a null
    // interface pointer.
    services.loadingScreen = []() -> ILoadingScreen* { return MainController::instance; };
}

}  // namespace brenmoor

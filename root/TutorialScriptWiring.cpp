/*
 * Fills the tutorial script's services from the main controller and empties them again. The
 * managers are read once as raw pointers at install time, while the local user is written a second
 * time when the user-ready event fires. Install and uninstall share one static subscription, so
 * they have to be used as a pair.
 */
#include "root/TutorialScriptWiring.h"

#include "core/app/DeeplinkManager.h"
#include "core/app/GameActionQueue.h"
#include "engine/SceneManager.h"
#include "match/GameManager.h"
#include "meta/flows/AccountGameActions.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "offline/tutorial/script/TutorialServerLink.h"
#include "root/AppLauncher.h"
#include "root/MainController.h"
#include "social/AccountManager.h"
#include "services/notifications/NotificationManager.h"
#include "ui/menus/StandardMenus.h"

namespace brenmoor {

namespace {
// The local user is made after the managers; it is read again once it is ready.
engine::Subscription& UserReady() {
    static engine::Subscription subscription;
    return subscription;
}
}  // namespace

void InstallTutorialScriptServices(MainController& mainController) {
    // The reset comes first, so that everything set below lands in the services that stay current.
    TutorialScriptServices::Reset();
    TutorialScriptServices& services = TutorialScriptServices::current();
    // The hooks keep this raw pointer, so the controller has to outlive them; what they use of it
    // is read on each call.
    MainController* controller = &mainController;
    services.gameActionQueue = mainController.gameActionQueue.get();
    services.gameManager = mainController.gameManager.get();
    services.localUser = mainController.localUser.get();
    services.validationService = mainController.validationService.get();
    services.mainControllerObject = &mainController.gameObject();
    LinkTutorialScriptServices(services, mainController.tutorialManager.get());
    services.makeForceAccountGameAction = [controller](bool hidePrevMenu) -> std::shared_ptr<IGameAction> {
        return std::make_shared<ForceAccountGameAction>(controller->accountManager.get(),
                                                        controller->gameActionQueue.get(), controller, hidePrevMenu);
    };
    services.isFirstLaunch = AppLauncher::isFirstLaunch;
    services.isQuitting = [] { return AppLauncher::isQuitting; };
    services.loadScene = [](const std::string& name) { engine::SceneManager::Get().LoadSceneAsync(name); };
    services.openLoadingMenu = [] { LoadingMenu::Create(nullptr); };
    services.tryHandleDeeplink = [controller] {
        if (controller->deeplinkManager != nullptr) controller->deeplinkManager->TryHandleDeeplink();
    };
    services.tryHandleLaunchNotification = [controller] {
        if (controller->notificationManager) controller->notificationManager->TryHandleLaunchNotification();
    };
    // Goes through current() instead of the local reference, so the user lands in whichever
    // services are current when the event fires.
    UserReady() = mainController.UserReadyEvent.Subscribe(
        [](BrenmoorLocalUser* user) { TutorialScriptServices::current().localUser = user; });
}

void UninstallTutorialScriptServices() {
    // Unsubscribing comes before the reset; the other way round, a user-ready event in between
    // could put a user into services already emptied.
    UserReady().Unsubscribe();
    TutorialScriptServices::Reset();
}

}  // namespace brenmoor

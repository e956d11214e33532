/*
 * Connects the account, name field and Facebook code to the running game by handing it callbacks
 * instead of objects. Nearly all of them read MainController::instance at the moment of the call,
 * so they can be installed before a controller exists and they follow a replaced one.
 * InstallAccountMenus covers the services and the openers that game actions use to show their
 * menus, and InstallSocialPlatformLayers covers the HTTP client and the local user's Facebook id.
 */
#include "root/AccountWiring.h"

#include <memory>

#include "core/app/GameActionQueue.h"
#include "engine/Engine.h"
#include "menus/account/AccountMenus.h"
#include "menus/account/FacebookIncentive.h"
#include "menus/account/GameLoginMenu.h"
#include "meta/flows/MetaGameActions.h"
#include "ui/menus/MenuBase.h"
#include "meta/flows/AccountGameActions.h"
#include "root/MainController.h"
#include "backend/requests/WebService.h"
#include "data/items/BrenmoorLocalUser.h"
#include "social/AccountManager.h"
#include "social/NameInputField.h"
#include "social/facebook/FacebookSocialPlatformManager.h"
#include "social/facebook/FacebookAccess.h"
#include "social/facebook/FacebookUserCaches.h"

namespace brenmoor {

namespace {

// The queue owns the action; the menu keeps it alive while the player decides. An action no
// one shares gets no menu (and ends at once).
template <class Action>
std::shared_ptr<Action> Shared(Action& action) {
    // Locking the weak reference joins the existing ownership; a new shared_ptr built from the raw
    // address would delete the action a second time. If no shared_ptr owns the action, the result
    // is null.
    return std::static_pointer_cast<Action>(action.weak_from_this().lock());
}

}  // namespace

void InstallAccountMenus() {
    // Only the templates depend on a current engine. The services and openers below are installed
    // without one too.
    if (engine::Engine::HasCurrent()) {
        RegisterAccountMenuTemplates();
        RegisterFacebookIncentiveTemplates();
        RegisterGameLoginMenuTemplates();
    }
    FacebookIncentiveServices& incentive = FacebookIncentiveServices::Get();
    // The result is borrowed from the controller and is null when there is no controller or no
    // user, so it should be fetched anew for each use rather than stored.
    incentive.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    incentive.accountManager = []() -> IAccountManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->accountManager.get() : nullptr;
    };
    // The controller is itself the loading screen, and a null instance converts to a null
    // interface pointer.
    incentive.loadingScreen = []() -> ILoadingScreen* { return MainController::instance; };
    incentive.facebookPlatformManager = []() -> ISocialPlatformManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->facebookPlatformManager : nullptr;
    };
    incentive.validationService = []() -> IValidationService* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->validationService.get() : nullptr;
    };
    incentive.gameActionQueue = []() -> IGameActionQueue* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->gameActionQueue.get() : nullptr;
    };
    // Returns whether a menu was opened. The callback is copied into the menu's DestroyEvent, so
    // it runs when the menu goes away; on false it was never attached and will not be called.
    ClaimFacebookIncentiveGameAction::SetMenuOpener([](std::function<void()> destroyed) {
        FacebookIncentiveRewardsMenu* menu = FacebookIncentiveRewardsMenu::Create();
        MenuBase* menuBase = menu != nullptr ? menu->gameObject().GetComponent<MenuBase>() : nullptr;
        if (menuBase == nullptr) return false;
        menuBase->DestroyEvent.Add([destroyed](MenuBase*) { destroyed(); });
        return true;
    });
    AccountMenuServices& services = AccountMenuServices::Get();
    services.accountManager = []() -> IAccountManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->accountManager.get() : nullptr;
    };
    services.loadingScreen = []() -> ILoadingScreen* { return MainController::instance; };
    NameInputFieldServices& nameField = NameInputFieldServices::Get();
    nameField.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    nameField.facebookPlatformManager = []() -> FacebookSocialPlatformManager* {
        MainController* mc = MainController::instance;
        // The controller holds the manager as a general platform interface; a manager of another
        // kind, or none, comes out of the cast as null.
        return mc != nullptr ? dynamic_cast<FacebookSocialPlatformManager*>(mc->facebookPlatformManager) : nullptr;
    };
    // Both openers pass a shared reference into the menu and report false when no menu was
    // created.
    SwitchAccountGameAction::SetMenuOpener(
        [](SwitchAccountGameAction& action) { return SwitchAccountMenu::Create(Shared(action)) != nullptr; });
    NewGameMenuGameAction::SetMenuOpener(
        [](NewGameMenuGameAction& action) { return NewGameMenu::Create(Shared(action)) != nullptr; });
}

void InstallSocialPlatformLayers() {
    FacebookPictureSettings& pictures = FacebookPictureSettings::Current();
    pictures.client = [] { return WebService::SharedHttpClient(); };
    // The accessor returns a reference to the stored callback, so this assignment replaces it. The
    // id is an empty string while there is no controller or local user.
    FacebookUserCache::localUserFacebookId() = []() -> std::string {
        MainController* mc = MainController::instance;
        return mc != nullptr && mc->localUser ? mc->localUser->facebookId : std::string();
    };
    // The facade lives for the whole process: a restart keeps its session and records.
    FacebookAccess::OnApplicationLoaded([] { return WebService::SharedHttpClient(); });
}

}  // namespace brenmoor

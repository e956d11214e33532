#include "root/AccountWiring.h"

#include <memory>

#include "engine/Engine.h"
#include "menus/account/AccountMenus.h"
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
    return std::static_pointer_cast<Action>(action.weak_from_this().lock());
}

}  // namespace

void InstallAccountMenus() {
    if (engine::Engine::HasCurrent()) RegisterAccountMenuTemplates();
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
        return mc != nullptr ? dynamic_cast<FacebookSocialPlatformManager*>(mc->facebookPlatformManager) : nullptr;
    };
    SwitchAccountGameAction::SetMenuOpener(
        [](SwitchAccountGameAction& action) { return SwitchAccountMenu::Create(Shared(action)) != nullptr; });
    NewGameMenuGameAction::SetMenuOpener(
        [](NewGameMenuGameAction& action) { return NewGameMenu::Create(Shared(action)) != nullptr; });
}

void InstallSocialPlatformLayers() {
    FacebookPictureSettings& pictures = FacebookPictureSettings::Current();
    pictures.client = [] { return WebService::SharedHttpClient(); };
    FacebookUserCache::localUserFacebookId() = []() -> std::string {
        MainController* mc = MainController::instance;
        return mc != nullptr && mc->localUser ? mc->localUser->facebookId : std::string();
    };
    // The facade lives for the whole process: a restart keeps its session and records.
    FacebookAccess::OnApplicationLoaded([] { return WebService::SharedHttpClient(); });
}

}  // namespace brenmoor

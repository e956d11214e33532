/*
 * Registers the profile screens and fills their service table with functions that look up the
 * controller, launcher and device at each call, so the table can be set before those exist.
 */
#include "root/ProfileWiring.h"

#include "engine/Engine.h"
#include "engine/platform/PlatformRuntime.h"
#include "menus/cards/AvatarSelection.h"
#include "menus/profile/ProfileScreens.h"
#include "root/AppLaunchAnalyticsManager.h"
#include "root/AppLauncher.h"
#include "root/MainController.h"

namespace brenmoor {

void InstallProfileScreens() {
    // Without a running engine the registrations are skipped, but the services below are still
    // set.
    if (engine::Engine::HasCurrent()) {
        RegisterAvatarSelectionTemplates();
        RegisterProfileScreens();
    }
    ProfileServices& services = ProfileServices::Get();
    services.localUser = []() -> BrenmoorLocalUser* {
        return MainController::instance != nullptr ? MainController::instance->localUser.get() : nullptr;
    };
    // The main controller is itself the loading screen; null while there is none.
    services.loadingScreen = []() -> ILoadingScreen* { return MainController::instance; };
    services.assetManager = []() -> IAssetManager* {
        AppLauncher* launcher = AppLauncher::instance();
        return launcher != nullptr ? launcher->assetManager.get() : nullptr;
    };
    services.temporaryCachePath = [] { return engine::PlatformRuntime::Get().device.temporaryCachePath; };
    services.sendAttributeUpdate = [] { AppLaunchAnalyticsManager::SendGameAttributeUpdateEvent(); };
}

}  // namespace brenmoor

#include "root/DevToolsWiring.h"

#if BRENMOOR_DEVTOOLS
#include "devtools/DebugMenu.h"
#include "devtools/MetaGameDebugServices.h"
#include "engine/Engine.h"
#include "root/MainController.h"
#endif

namespace brenmoor {

#if BRENMOOR_DEVTOOLS

bool DevToolsBuilt() { return true; }

void InstallDevTools() {
    DebugMenuServices& services = DebugMenuServices::Get();
    services.controller = []() -> IMainController* { return MainController::instance; };
    services.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    // The row groups, each added by its own install function, one line each.
    InstallMetaGameDebugRows([] { return MainController::instance; });
    if (engine::Engine::HasCurrent()) RegisterDebugMenuTemplate();
}

#else

bool DevToolsBuilt() { return false; }

void InstallDevTools() {}

#endif

}  // namespace brenmoor

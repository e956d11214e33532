/*
 * Connects the inbox screens to the running application through accessors that look up the main
 * controller at each call, and clears them again on uninstalling.
 */
#include "root/InboxWiring.h"

#include "engine/Engine.h"
#include "menus/inbox/InboxMenu.h"
#include "root/MainController.h"
#include "social/FriendsManager.h"
#include "social/InboxManager.h"

namespace brenmoor {

void InstallInboxMenus() {
    if (engine::Engine::HasCurrent()) RegisterInboxTemplates();
    InboxServices& services = InboxServices::Get();
    services.inboxManager = []() -> InboxManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->inboxManager.get() : nullptr;
    };
    services.friends = []() -> const IFriendsData* {
        MainController* mc = MainController::instance;
        // Points into the friends manager, so the result is valid only as long as that manager
        // lives.
        return mc != nullptr && mc->friendsManager ? &mc->friendsManager->friends() : nullptr;
    };
    services.controller = []() -> IMainController* { return MainController::instance; };
    // True once the controller has a local user; the inbox manager may still be null then.
    services.userReady = [] {
        MainController* mc = MainController::instance;
        return mc != nullptr && mc->localUser != nullptr;
    };
}

// Resets the whole shared object, not just the fields set above. The registered templates are not
// touched.
void UninstallInboxMenus() { InboxServices::Get() = {}; }

}  // namespace brenmoor

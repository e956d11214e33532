#include "core/app/ForcedUpdateManager.h"

#include <memory>

#include "core/app/FixedMenuHost.h"
#include "core/app/IGameActionQueue.h"
#include "core/app/ShowFixedMenuGameAction.h"
#include "core/utils/DebugUtils.h"

namespace brenmoor {

ForcedUpdateManager::ForcedUpdateManager(IGameActionQueue* gameActionQueue)
    : currentClientVersion(Version::APPLICATION_VERSION()), gameActionQueue_(gameActionQueue) {}

bool ForcedUpdateManager::TryHandleUpdateIfAvailable() {
    if (updateDialogQueued_ || gameActionQueue_ == nullptr) return false;
    if (!recommendedClientVersion || recommendedClientVersion->empty()) return false;
    try {
        const Version recommended(*recommendedClientVersion);
        if (currentClientVersion >= recommended) return false;
    } catch (const VersionFormatError& error) {
        // The text comes from the backend: a malformed one must not stop the main menu.
        DebugUtils::LogWarning(std::string("[ForcedUpdateManager] ignoring the recommended version: ") + error.what());
        return false;
    }
    updateDialogQueued_ = true;
    gameActionQueue_->EnqueueGameActionAtFront(std::make_shared<ShowFixedMenuGameAction>(UPDATE_GAME_MENU));
    return true;
}

void ForcedUpdateManager::CreateUpdateDialog() {
    if (IFixedMenuHost* host = IFixedMenuHost::current()) host->OpenFixedMenu(UPDATE_GAME_MENU, {});
}

}  // namespace brenmoor

#include "core/app/ForcedUpdateManager.h"

#include <memory>

#include "core/app/FixedMenuHost.h"
#include "core/app/IGameActionQueue.h"
#include "core/app/ShowFixedMenuGameAction.h"
#include "core/utils/DebugUtils.h"

namespace brenmoor {

ForcedUpdateManager::ForcedUpdateManager(IGameActionQueue* gameActionQueue)
    : currentClientVersion(Version::APPLICATION_VERSION()), gameActionQueue_(gameActionQueue) {}

void ForcedUpdateManager::TryHandleUpdateIfAvailable() {
    if (!recommendedClientVersion || recommendedClientVersion->empty()) return;
    try {
        const Version recommended(*recommendedClientVersion);
        if (currentClientVersion >= recommended) return;
    } catch (const VersionFormatError& error) {
        // The text comes from the backend: a malformed one must not stop the main menu.
        DebugUtils::LogWarning(std::string("[ForcedUpdateManager] ignoring the recommended version: ") + error.what());
        return;
    }
    if (gameActionQueue_ != nullptr)
        gameActionQueue_->EnqueueGameActionAtFront(std::make_shared<ShowFixedMenuGameAction>(UPDATE_GAME_MENU));
}

void ForcedUpdateManager::CreateUpdateDialog() {
    if (IFixedMenuHost* host = IFixedMenuHost::current()) host->OpenFixedMenu(UPDATE_GAME_MENU, {});
}

}  // namespace brenmoor

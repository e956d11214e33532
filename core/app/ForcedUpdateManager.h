#pragma once
// Puts the update dialog in front of the player when the backend recommends a client
// version newer than the running one.
#include <optional>
#include <string>

#include "core/utils/Version.h"

namespace brenmoor {

class IGameActionQueue;

class ForcedUpdateManager {
public:
    static constexpr const char* UPDATE_GAME_MENU = "Prefabs/Error/UpdateGameMenu";

    explicit ForcedUpdateManager(IGameActionQueue* gameActionQueue);

    Version currentClientVersion;
    // The latest non-empty client version the backend announced in this run.
    std::optional<std::string> recommendedClientVersion;

    // Each time the main menu is shown: queues the update dialog at the front when the
    // running version is older than the recommended one, once per run, so a player who
    // closed it is not asked again at every visit. A recommended text that is not a version
    // is ignored. True when it queued the dialog.
    bool TryHandleUpdateIfAvailable();
    bool updateDialogQueued() const { return updateDialogQueued_; }
    // Opens the update dialog at once (the backend rejected this client's version).
    void CreateUpdateDialog();

private:
    IGameActionQueue* gameActionQueue_;
    bool updateDialogQueued_ = false;
};

}  // namespace brenmoor

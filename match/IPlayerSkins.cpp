/*
 * Passes skin requests to the match's preloader and turns a loader's ready event into at most one
 * callback per subscription.
 */
#include "match/IPlayerSkins.h"

#include "presentation/preload/GamePreloader.h"
#include "simulation/models/PlayerModel.h"

namespace brenmoor {

engine::Subscription GamePreloaderPlayerSkins::AddPlayerSkin(PlayerModel& player, std::function<void()> whenReady) {
    SnakeSkinLoader* loader = preloader_.AddPlayerSkin(player);
    if (loader == nullptr || loader->isReady()) {
        if (whenReady) whenReady();
        return {};
    }
    if (!whenReady) return {};
    return loader->ReadyEvent.Subscribe([whenReady = std::move(whenReady), once = false](BasePreloader*) mutable {
        if (once) return;
        // Set before the call, so a ready event raised from within whenReady cannot run it again.
        once = true;
        whenReady();
    });
}

void GamePreloaderPlayerSkins::RemovePlayerSkin(PlayerModel& player) { preloader_.RemovePlayerSkin(player); }

}  // namespace brenmoor

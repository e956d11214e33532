#pragma once
// What the chest queue panel and the chest menus reach of the application; the composition
// root fills it. An unset hook is skipped.
#include <functional>

namespace brenmoor {

class BrenmoorLocalUser;
class ChestManager;
class IGameDateTime;
class MenuBase;
class QueuedChestItem;
class UpgradeQueuedChestItem;

struct ChestQueueMenuServices {
    std::function<ChestManager*()> chestManager;
    std::function<BrenmoorLocalUser*()> localUser;
    std::function<IGameDateTime*()> gameDateTime;
    // The shop on its deals, opened or focused, with the free chest's transaction source.
    std::function<void()> openFreeChestShop;
    // The upgrade offer of a queued chest over the menu; false when none opened.
    std::function<bool(QueuedChestItem& chest, UpgradeQueuedChestItem& offer)> openUpgradeOffer;

    static ChestQueueMenuServices& Get() {
        static ChestQueueMenuServices services;
        return services;
    }
};

}  // namespace brenmoor

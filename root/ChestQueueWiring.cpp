/*
 * Links the chest queue menus, the rewards flow and the tutorial to each other and to the main
 * controller. The manager, user and clock hooks look the controller up at call time and return
 * null when there is none. The remaining hooks open menus or find a chest from the arguments they
 * are given, which spares the callers a dependency on the menu classes.
 */
#include "root/ChestQueueWiring.h"

#include <utility>

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/QueuedChests.h"
#include "engine/Engine.h"
#include "menus/chests/ChestQueueMenuServices.h"
#include "menus/chests/ChestQueueTemplates.h"
#include "menus/chests/QueuedChestMenu.h"
#include "menus/rewards/ChestOptionsMenus.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "meta/ChestManager.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "root/MainController.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

void InstallChestQueue(MainController&) {
    if (engine::Engine::HasCurrent()) ChestQueueTemplates::Register();

    ChestQueueMenuServices& services = ChestQueueMenuServices::Get();
    services.chestManager = []() -> ChestManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->chestManager.get() : nullptr;
    };
    services.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    services.gameDateTime = []() -> IGameDateTime* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->gameDateTime : nullptr;
    };

    // A queued chest with an upgrade on offer shows the offer; once upgraded, its menu opens.
    services.openUpgradeOffer = [](QueuedChestItem& chest, UpgradeQueuedChestItem& offer) {
        // The result tells the caller whether an offer menu was really created.
        return UpgradeQueuedChestMenu::Create(chest, offer) != nullptr;
    };
    RewardsFlowMenuServices::Get().openQueuedChestMenu = [](QueuedChestItem& chest) {
        // The top menu is read when the hook runs, so the chest's menu is created over whatever is
        // open at that moment.
        QueuedChestMenu::Create(chest, MenuBase::topMenu());
    };

    // The tutorial's reward menu hands a chest that found no slot to the slots-full menu.
    TutorialScriptServices& tutorial = TutorialScriptServices::current();
    // Null covers a missing queue description or user; the slots-full hook below accepts that
    // null.
    tutorial.lastExcessQueuedChest = [](BrenmoorLocalUser* user) -> QueuedChestItem* {
        const ChestQueueDescription* queue = ChestQueueDescription::Get();
        return queue != nullptr && user != nullptr ? queue->GetLastExcessQueuedChestItem(*user) : nullptr;
    };
    tutorial.openChestSlotsFullMenu = [](GameController* controller, QueuedChestItem* chest, MenuBase* prevMenu,
                                         bool destroyMenuOnCallback, std::function<void()> callback) {
        // With no excess chest there is no menu to wait for, so the callback runs at once and the
        // tutorial can go on.
        if (chest == nullptr) {
            if (callback) callback();
            return;
        }
        // From here the callback belongs to the menu; it must not be called here as well.
        ChestSlotsFullMenu::Create(controller, *chest, prevMenu, destroyMenuOnCallback, std::move(callback));
    };
}

}  // namespace brenmoor

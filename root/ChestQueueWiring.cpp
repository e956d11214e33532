#include "root/ChestQueueWiring.h"

#include <utility>

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/QueuedChests.h"
#include "engine/Engine.h"
#include "menus/chests/ChestQueueMenuServices.h"
#include "menus/chests/ChestQueueTemplates.h"
#include "menus/chests/QueuedChestMenu.h"
#include "meta/ChestManager.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "root/MainController.h"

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

    // The tutorial's reward menu hands a chest that found no slot to the slots-full menu.
    TutorialScriptServices& tutorial = TutorialScriptServices::current();
    tutorial.lastExcessQueuedChest = [](BrenmoorLocalUser* user) -> QueuedChestItem* {
        const ChestQueueDescription* queue = ChestQueueDescription::Get();
        return queue != nullptr && user != nullptr ? queue->GetLastExcessQueuedChestItem(*user) : nullptr;
    };
    tutorial.openChestSlotsFullMenu = [](GameController* controller, QueuedChestItem* chest, MenuBase* prevMenu,
                                         bool destroyMenuOnCallback, std::function<void()> callback) {
        if (chest == nullptr) {
            if (callback) callback();
            return;
        }
        ChestSlotsFullMenu::Create(controller, *chest, prevMenu, destroyMenuOnCallback, std::move(callback));
    };
}

}  // namespace brenmoor

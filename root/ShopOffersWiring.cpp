#include "root/ShopOffersWiring.h"

#include "core/app/GameActionQueue.h"
#include "engine/Engine.h"
#include "menus/shop/PurchaseCompleteMenu.h"
#include "meta/shop/ShopGameActions.h"
#include "root/MainController.h"

namespace brenmoor {

void InstallShopOfferScreens(MainController&) {
    // The queue of the main controller of the moment: a restart replaces it.
    ShowPurchaseCompleteGameAction::SetQueueSource([]() -> IGameActionQueue* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->gameActionQueue.get() : nullptr;
    });
    ShowPurchaseCompleteGameAction::SetMenuOpener(
        [](const PurchasableDescription* purchasable) { return PurchaseCompleteMenu::Create(purchasable); });
}

void RemoveShopOfferScreens() {
    ShowPurchaseCompleteGameAction::SetQueueSource(nullptr);
    ShowPurchaseCompleteGameAction::SetMenuOpener(nullptr);
}

void RegisterShopOfferMenuTemplates() {
    if (engine::Engine::HasCurrent()) RegisterPurchaseCompleteMenuTemplates();
}

}  // namespace brenmoor

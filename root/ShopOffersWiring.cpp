#include "root/ShopOffersWiring.h"

#include <memory>

#include "core/app/GameActionQueue.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "data/items/BrenmoorLocalUser.h"
#include "menus/shop/PurchaseCompleteMenu.h"
#include "menus/shop/ShopOfferEntry.h"
#include "menus/shop/ShopOfferTemplates.h"
#include "meta/ShopOfferPopup.h"
#include "meta/shop/ShopGameActions.h"
#include "meta/shop/ShopOffers.h"
#include "root/MainController.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {

// The offer's own menu over the top menu; the action ends when it is destroyed. An offer
// without a menu that can be made shows nothing.
bool OpenOfferMenu(const ShopOfferItemDescription& offer, std::function<void()> closed) {
    if (offer.menuPrefab.empty() || !engine::Engine::HasCurrent()) return false;
    MenuBase* menu = nullptr;
    try {
        menu = MenuBase::Create(offer.menuPrefab, MenuBase::topMenu(), true);
    } catch (const engine::TemplateNotFoundError& e) {
        engine::Log::Error(engine::Log::Format("[ShowShopOfferGameAction] {0}", e.what()));
    }
    if (menu == nullptr) return false;
    // Our popup sells the player's item of the offer (the action has started it).
    MainController* mc = MainController::instance;
    if (auto* popup = menu->gameObject().GetComponentInChildren<ShopOfferMenu>(true); popup != nullptr && mc != nullptr &&
                                                                                      mc->localUser != nullptr)
        if (auto* item = mc->localUser->FindOrCreateItem<ShopOfferItem>(offer)) popup->SetShopOfferItem(item);
    auto id = std::make_shared<engine::HandlerId>(0);
    *id = menu->DestroyEvent.Add([id, closed](MenuBase* gone) {
        gone->DestroyEvent.Remove(*id);
        if (closed) closed();
    });
    return true;
}

}  // namespace

void InstallShopOfferScreens(MainController&) {
    ShowShopOfferGameAction::SetScreenOpener(OpenOfferMenu);
    // The queue of the main controller of the moment: a restart replaces it.
    ShowPurchaseCompleteGameAction::SetQueueSource([]() -> IGameActionQueue* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->gameActionQueue.get() : nullptr;
    });
    ShowPurchaseCompleteGameAction::SetMenuOpener(
        [](const PurchasableDescription* purchasable) { return PurchaseCompleteMenu::Create(purchasable); });
}

void RemoveShopOfferScreens() {
    ShowShopOfferGameAction::SetScreenOpener(nullptr);
    ShowPurchaseCompleteGameAction::SetQueueSource(nullptr);
    ShowPurchaseCompleteGameAction::SetMenuOpener(nullptr);
}

void RegisterShopOfferMenuTemplates() {
    if (!engine::Engine::HasCurrent()) return;
    RegisterPurchaseCompleteMenuTemplates();
    ShopOfferTemplates::Register();
}

}  // namespace brenmoor

/*
 * Supplies the shop's buy buttons with a context of the game's managers and with functions that
 * open the confirmation menus. Installation stores a function, not a finished context, so each
 * call reads the controller's current pointers afresh. The function refers to the controller it
 * was installed with, so RemoveShopEntryServices has to run before that controller is destroyed.
 */
#include "root/ShopEntriesWiring.h"

#include <exception>
#include <string>

#include "core/app/GameActionQueue.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Engine.h"
#include "menus/shop/ShopConfirmMenus.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "menus/shop/SnakePackMenu.h"
#include "meta/ShopOfferManager.h"
#include "meta/ShopPackManager.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "meta/IapRewardManager.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "root/MainController.h"
#include "social/GuildGiftManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace shop_entries_wiring {

// Without its template nothing is bought: currency is never spent unconfirmed.
void OpenConfirmMenu(const ShopProductDescription& product, MenuBase* prevMenu, std::function<void()> confirm) {
    // Checking first turns a missing template into a log entry and an early return, so `confirm`
    // is dropped without being called.
    if (!engine::Templates::Get().Contains(BuyShopProductConfirmMenu::PREFAB)) {
        engine::Log::Error(std::string("[ShopProductShopEntry] no template ") + BuyShopProductConfirmMenu::PREFAB);
        return;
    }
    // A failure while the menu is being built is logged and stops here; it does not reach the
    // button that asked for the menu.
    try {
        BuyShopProductConfirmMenu::Create(product, prevMenu, std::move(confirm));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[ShopProductShopEntry] ") + e.what());
    }
}

}  // namespace shop_entries_wiring

void InstallShopEntryServices(MainController& mainController) {
    if (engine::Engine::HasCurrent()) {
        RegisterShopConfirmMenuTemplates();
        RegisterSnakePackMenuTemplates();
    }
    // The context holds raw pointers taken at the time of the call, and some may be null. It is
    // meant for use at once: kept longer, it would not notice a manager being replaced or
    // destroyed.
    ShopEntryServices::Get().source = [&mainController] {
        ShopEntryContext context;
        context.localUser = mainController.localUser.get();
        context.validationService = mainController.validationService.get();
        context.purchaseManager = mainController.purchaseManager.get();
        context.purchaseEventManager = mainController.purchaseEventManager.get();
        context.iapRewardManager = mainController.IapRewardManager.get();
        context.gameActionQueue = mainController.gameActionQueue.get();
        context.loadingScreen = &mainController;
        // The pointer is captured by value along with the context, and a missing gift manager
        // simply means that no purchasable has a guild gift.
        GuildGiftManager* gifts = mainController.guildGiftManager.get();
        context.hasGuildGift = [gifts](const PurchasableDescription& purchasable) {
            return gifts != nullptr && gifts->FindGift(&purchasable) != nullptr;
        };
        context.openConfirmMenu = shop_entries_wiring::OpenConfirmMenu;
        context.shopPackManager = mainController.shopPackManager.get();
        context.shopOfferManager = mainController.shopOfferManager.get();
        context.gameDateTime = mainController.gameDateTime;
        context.requirementContext = mainController.requirementContext.get();
        context.openSnakePackMenu = [](const SnakeSkinItemDescription& skin, const ShopPackDescription& pack,
                                       TransactionUISource uiSource, MenuBase* prevMenu,
                                       std::function<void()> confirmed) {
            // The skin and pack are passed on by reference, while `confirmed` is moved into the
            // menu.
            SnakePackMenu::Create(skin, pack, uiSource, prevMenu, std::move(confirmed));
        };
        return context;
    };
}

// Drops the stored function and with it the reference to the controller.
void RemoveShopEntryServices() { ShopEntryServices::Get().source = nullptr; }

}  // namespace brenmoor

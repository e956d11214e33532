#include "root/ShopWiring.h"

#include <exception>
#include <optional>
#include <string>

#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/TutorialItems.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "menus/ErrorMenus.h"
#include "menus/chests/ChestQueueMenuServices.h"
#include "menus/shop/ShopMenu.h"
#include "menus/shop/ShopMenuServices.h"
#include "menus/shop/ShopMenuTemplates.h"
#include "ui/menus/MenuBase.h"
#include "meta/ChestManager.h"
#include "services/ads/AdManager.h"
#include "menus/shop/PurchaseFailMenu.h"
#include "engine/Engine.h"
#include "meta/PiggyBankManager.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "meta/VipManager.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/realtime/Messenger.h"
#include "offline/tutorial/TutorialManager.h"
#include "root/MainController.h"
#include "root/ShopEntriesWiring.h"

namespace brenmoor {

namespace {

using ConfirmVipCallback =
    MessengerTypedEvent<AddMessengerMessageReliableMessage>::PayloadCallback<SendConfirmVipMessagePayload>;
std::optional<ConfirmVipCallback>& ConfirmVipListener() {
    static std::optional<ConfirmVipCallback> listener;
    return listener;
}
Messenger*& ListenedMessenger() {
    static Messenger* messenger = nullptr;
    return messenger;
}

void OpenPurchaseFailMenu(const std::string& error, std::function<void()> closed) {
    if (PurchaseFailMenu::Create(error, closed) == nullptr) engine::Log::Warning("[PurchaseFailMenu] " + error);
}

// The last tutorial of the database is the final one; without tutorials nothing waits.
bool HasCompletedFinalTutorial(MainController& mainController) {
    if (mainController.tutorialManager == nullptr || !DescriptionDatabase::HasInstance()) return true;
    const TutorialDescription* last = nullptr;
    try {
        for (TutorialDescription& tutorial : DescriptionDatabase::instance().FindDescriptions<TutorialDescription>())
            last = &tutorial;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[MainController] ") + e.what());
    }
    return last == nullptr || mainController.tutorialManager->HasCompleted(last);
}

// The shop menu reaches the running game through the main controller of the moment.
void InstallShopMenu() {
    if (engine::Engine::HasCurrent()) RegisterShopMenuTemplates();
    ShopMenuServices& services = ShopMenuServices::Get();
    services.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    services.gameDateTime = []() -> IGameDateTime* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->gameDateTime : nullptr;
    };
    services.chestManager = []() -> ChestManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->chestManager.get() : nullptr;
    };
    services.purchaseManager = []() -> PurchaseManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->purchaseManager.get() : nullptr;
    };
    services.adManager = []() -> AdManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->adManager.get() : nullptr;
    };
    services.frameTimer = []() -> const FrameTimer* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->frameTimer : nullptr;
    };
    // The persisted free chest of the chest queue is opened from the shop's deals.
    ChestQueueMenuServices::Get().openFreeChestShop = [] {
        PurchaseMenu::CreateOrFocus(MenuBase::topMenu(), PurchaseMenuFocus::Deals, TransactionUISource::OpenFreeChest);
    };
}

void RemoveShopMenu() {
    // The gift-video hooks belong to the gift flow's wiring and stay as it left them.
    ShopMenuServices& services = ShopMenuServices::Get();
    services.localUser = nullptr;
    services.gameDateTime = nullptr;
    services.chestManager = nullptr;
    services.purchaseManager = nullptr;
    services.adManager = nullptr;
    services.frameTimer = nullptr;
    ChestQueueMenuServices::Get().openFreeChestShop = nullptr;
}

}  // namespace

void InstallShopServices(MainController& mainController) {
    if (engine::Engine::HasCurrent()) RegisterPurchaseFailMenuTemplate();
    InstallShopMenu();
    PurchaseProductGameAction::SetFailMenuOpener(OpenPurchaseFailMenu);
    InstallShopEntryServices(mainController);
    VipManager::SetSupportMailOpener([](std::string_view subject, std::string_view body) {
        ErrorMenuServices& services = ErrorMenuServices::Get();
        if (services.openSupportMail) services.openSupportMail(std::string(subject), std::string(body));
    });
    if (mainController.purchaseManager)
        mainController.purchaseManager->canProcessPurchases = [&mainController] {
            return HasCompletedFinalTutorial(mainController);
        };
    if (mainController.messenger && mainController.vipManager) {
        VipManager* vip = mainController.vipManager.get();
        ConfirmVipCallback listener = [vip](const AddMessengerMessageReliableMessage& message, int,
                                            const SendConfirmVipMessagePayload&) {
            vip->SendConfirmVip(message.messageId.ToString(), message.senderUserId.ToString());
        };
        mainController.messenger->PayloadReceivedEvent.AddEventListener<SendConfirmVipMessagePayload>(listener);
        ConfirmVipListener() = listener;
        ListenedMessenger() = mainController.messenger.get();
    }
}

void RemoveShopServices(MainController& mainController) {
    if (ConfirmVipListener() && ListenedMessenger() != nullptr && ListenedMessenger() == mainController.messenger.get())
        ListenedMessenger()->PayloadReceivedEvent.RemoveEventListener<SendConfirmVipMessagePayload>(
            *ConfirmVipListener());
    ConfirmVipListener().reset();
    ListenedMessenger() = nullptr;
    if (mainController.purchaseManager) mainController.purchaseManager->canProcessPurchases = nullptr;
    PurchaseProductGameAction::SetFailMenuOpener(nullptr);
    RemoveShopEntryServices();
    RemoveShopMenu();
    VipManager::SetSupportMailOpener(nullptr);
    PiggyBankManager::SetConfirmMenuOpener(nullptr);
}

}  // namespace brenmoor

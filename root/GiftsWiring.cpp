/*
 * Connects the gift, VIP, piggy bank and guild gift screens to the main controller and gives the
 * meta game actions the functions that open their menus. The services receive lookup functions
 * built by From, not pointers. The openers let the actions start a menu without knowing its class,
 * and most of them return whether the menu was created. InstallGiftScreens fills these static
 * slots and UninstallGiftScreens empties them, so a slot added to one belongs in the other as
 * well.
 */
#include "root/GiftsWiring.h"

#include <memory>
#include <utility>

#include "backend/services/IValidationService.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "engine/Engine.h"
#include "menus/gifts/GiftMenus.h"
#include "menus/gifts/GiftScreenServices.h"
#include "menus/gifts/GiftTemplates.h"
#include "menus/gifts/ShareGuildGiftMenu.h"
#include "menus/piggybank/PiggyBankScreens.h"
#include "menus/vip/VipMenus.h"
#include "meta/PiggyBankManager.h"
#include "meta/PromoGiftManager.h"
#include "meta/PurchaseManager.h"
#include "meta/VipManager.h"
#include "meta/flows/MetaGameActions.h"
#include "root/MainController.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdUtils.h"
#include "social/GuildGiftManager.h"
#include "social/GuildManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace gifts_wiring {
namespace {

// Every hook finds the main controller of the moment: a restart replaces it.
template <typename T, typename F>
std::function<T*()> From(F member) {
    // Wraps a member getter in a null check: without a main controller the result is null and the
    // getter is not called. The getter is copied into the function, so the lambdas passed below
    // may be temporaries.
    return [member]() -> T* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? member(*mc) : nullptr;
    };
}

}  // namespace
}  // namespace gifts_wiring

void InstallGiftScreens(MainController&) {
    using gifts_wiring::From;
    // Registering templates needs a running engine; the hooks are filled in without one.
    if (engine::Engine::HasCurrent()) GiftTemplates::Register();

    // The video services come first because the screen services below copy four of their
    // functions.
    GiftVideoServices& video = GiftVideoServices::Get();
    video.adManager = From<AdManager>([](MainController& mc) { return mc.adManager.get(); });
    video.validationService = From<IValidationService>([](MainController& mc) { return mc.validationService.get(); });
    video.localUser = From<BrenmoorLocalUser>([](MainController& mc) { return mc.localUser.get(); });
    // The main controller is itself the loading screen, so its own address is returned, converted
    // to the interface.
    video.loadingScreen = From<ILoadingScreen>([](MainController& mc) -> ILoadingScreen* { return &mc; });
    video.gameDateTime = From<IGameDateTime>([](MainController& mc) { return mc.gameDateTime; });

    GiftScreenServices& screens = GiftScreenServices::Get();
    screens.mainController = From<IMainController>([](MainController& mc) -> IMainController* { return &mc; });
    screens.localUser = video.localUser;
    screens.gameDateTime = video.gameDateTime;
    screens.validationService = video.validationService;
    screens.adManager = video.adManager;
    screens.vipManager = From<VipManager>([](MainController& mc) { return mc.vipManager.get(); });
    screens.guildManager = From<GuildManager>([](MainController& mc) { return mc.guildManager.get(); });
    screens.guildGiftManager = From<GuildGiftManager>([](MainController& mc) { return mc.guildGiftManager.get(); });
    screens.piggyBankManager = From<PiggyBankManager>([](MainController& mc) { return mc.piggyBankManager.get(); });
    screens.purchaseManager = From<PurchaseManager>([](MainController& mc) { return mc.purchaseManager.get(); });
    screens.requirementContext = From<const IRequirementContext>(
        [](MainController& mc) -> const IRequirementContext* { return mc.requirementContext.get(); });

    CustomerServiceGiftGameAction::SetMenuOpener(
        [](const std::string& messageId, const std::shared_ptr<const SendGiftMessagePayload>& payload,
           std::function<void()> received) {
            // The result tells the action whether a menu opened. The received callback is handed
            // to the menu and is not called here.
            return CustomerServiceGiftMenu::Create(messageId, payload, std::move(received)) != nullptr;
        });
    PromoGiftGameAction::SetReceivedOpener([](const PromoGiftDescription& gift, std::function<void()> open) {
        return ReceivedGiftMenu::Create(gift, std::move(open)) != nullptr;
    });
    PromoGiftGameAction::SetRevealOpener([](const PromoGiftDescription& gift,
                                            const std::vector<std::shared_ptr<const Reward>>& rewards,
                                            std::function<void()> closed) {
        // The gift's prefab selects the menu, which opens over whatever menu is on top at that
        // moment.
        return PromoGiftRevealMenu::Create(gift.prefab, rewards, MenuBase::topMenu(), true, std::move(closed)) != nullptr;
    });
    // The manager argument is not used: the menu is created from the closed callback alone. The
    // VIP gift opener below does the same.
    QualifyVipGameAction::SetScreenOpener([](VipManager&, std::function<void()> closed) {
        return QualifyVipMenu::Create(std::move(closed)) != nullptr;
    });
    VipGiftGameAction::SetScreenOpener([](VipManager&, std::function<void()> closed) {
        return VipGiftMenu::Create(std::move(closed)) != nullptr;
    });
    PiggyBankManager::SetConfirmMenuOpener([](int coins) { PiggyBankPurchaseConfirmMenu::Create(coins); });
    ShareGuildGiftGameAction::opener() = [](const PurchasableDescription* purchasable, const std::string& transactionId,
                                            std::function<void()> closed) {
        ShareGuildGiftMenu* menu = nullptr;
        // On failure the closed callback is left uncalled, and false tells the action that no menu
        // will end it.
        if (!ShareGuildGiftMenu::TryCreate(purchasable, transactionId, menu)) return false;
        // The action ends as the menu goes, shared or not.
        auto once = std::make_shared<std::function<void()>>(std::move(closed));
        menu->DestroyEvent.Add([once](MenuBase*) {
            // The slot is emptied before the callback runs. A second destroy event, or one raised
            // from inside the callback, therefore finds nothing to call, and an empty callback is
            // skipped.
            if (auto done = std::exchange(*once, nullptr)) done();
        });
        return true;
    };
}

// Assigning an empty value resets all the lookup functions of a service at once, while the openers
// are cleared one by one. Registered templates are left in place.
void UninstallGiftScreens() {
    GiftVideoServices::Get() = {};
    GiftScreenServices::Get() = {};
    CustomerServiceGiftGameAction::SetMenuOpener(nullptr);
    PromoGiftGameAction::SetReceivedOpener(nullptr);
    PromoGiftGameAction::SetRevealOpener(nullptr);
    QualifyVipGameAction::SetScreenOpener(nullptr);
    VipGiftGameAction::SetScreenOpener(nullptr);
    PiggyBankManager::SetConfirmMenuOpener(nullptr);
    ShareGuildGiftGameAction::opener() = nullptr;
}

}  // namespace brenmoor

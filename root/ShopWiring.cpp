/*
 * Connects the shop menu, purchases and VIP handling to the running game, and disconnects them at
 * teardown. InstallShopServices fills shared service objects, sets the openers and the test that
 * purchases wait for, and subscribes to the messenger's VIP confirmations. Two function-local
 * statics remember that subscription, so RemoveShopServices can undo it. Menu getters look up the
 * current controller on each call, but the purchase test and the VIP listener hold on to the
 * controller or manager they were installed with, so removal must come before those are destroyed.
 */
#include "root/ShopWiring.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/TutorialItems.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "menus/ErrorMenus.h"
#include "menus/chests/ChestQueueMenuServices.h"
#include "data/items/Rewards.h"
#include "data/items/VideoAdItems.h"
#include "menus/gifts/GiftVideoMenus.h"
#include "menus/offerwall/TapJoyManager.h"
#include "menus/shop/ShopMenu.h"
#include "menus/shop/ShopMenuServices.h"
#include "menus/shop/ShopMenuTemplates.h"
#include "menus/shop/ShopOfferTemplates.h"
#include "menus/shop/SnakePackMenu.h"
#include "ui/menus/MenuBase.h"
#include "meta/ChestManager.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdUtils.h"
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
// Keeps a copy of the registered callback, because RemoveEventListener has to be given the
// listener to remove. Empty means that nothing is subscribed.
std::optional<ConfirmVipCallback>& ConfirmVipListener() {
    static std::optional<ConfirmVipCallback> listener;
    return listener;
}
// The messenger that the stored listener was added to, not owned. It can outlast the object it
// points to, so compare it with the controller's messenger before using it.
Messenger*& ListenedMessenger() {
    static Messenger* messenger = nullptr;
    return messenger;
}

void OpenPurchaseFailMenu(const std::string& error, std::function<void()> closed) {
    // When no menu can be made, the error text goes to the log as a warning.
    if (PurchaseFailMenu::Create(error, closed) == nullptr) engine::Log::Warning("[PurchaseFailMenu] " + error);
}

// The last tutorial of the database is the final one; without tutorials nothing waits.
bool HasCompletedFinalTutorial(MainController& mainController) {
    // Without a tutorial manager or a database there is nothing to wait for, so purchases are not
    // held back.
    if (mainController.tutorialManager == nullptr || !DescriptionDatabase::HasInstance()) return true;
    const TutorialDescription* last = nullptr;
    try {
        // Each pass overwrites `last`, so the final element stays. With tutorials A, B and C, only
        // C's completion is tested below, and A and B are not asked about. The order of the
        // database therefore decides the result.
        for (TutorialDescription& tutorial : DescriptionDatabase::instance().FindDescriptions<TutorialDescription>())
            last = &tutorial;
    } catch (const std::exception& e) {
        // After an exception `last` keeps what it had: null if nothing was reached, which counts
        // as completed, or otherwise the last tutorial seen.
        engine::Log::Error(std::string("[MainController] ") + e.what());
    }
    return last == nullptr || mainController.tutorialManager->HasCompleted(last);
}

// The sections hold the offer panels, the packs of their kind and the offerwall's entry.
std::vector<std::pair<PurchaseMenuFocus, std::string>> SectionContent() {
    // Both the install and the removal walk this list, so an entry added here is also taken out
    // again. Entries of a section are added in the order listed: Deals gets the two daily deal
    // panels first, then the "Deal" packs. The suffix is appended to the shared prefab constant to
    // form the address.
    return {
        {PurchaseMenuFocus::Offers, ShopOfferTemplates::SPECIAL_OFFER_PANEL},
        {PurchaseMenuFocus::Offers, ShopOfferTemplates::TARGETED_OFFER_PANEL},
        {PurchaseMenuFocus::Offers, ShopOfferTemplates::COMBINED_OFFER_PANEL},
        {PurchaseMenuFocus::Deals, std::string(ShopOfferTemplates::UNIVERSAL_OFFER_PANEL) + "DailyDealUSD"},
        {PurchaseMenuFocus::Deals, std::string(ShopOfferTemplates::UNIVERSAL_OFFER_PANEL) + "DailyDealGem"},
        {PurchaseMenuFocus::Deals, std::string(SHOP_PACK_SECTION_PREFAB) + "Deal"},
        {PurchaseMenuFocus::Chests, std::string(SHOP_PACK_SECTION_PREFAB) + "Chest"},
        {PurchaseMenuFocus::Resources, std::string(SHOP_PACK_SECTION_PREFAB) + "Resource"},
        {PurchaseMenuFocus::Resources, std::string(SHOP_PACK_SECTION_PREFAB) + "Powerup"},
        // The offerwall's entry removes itself when the feature is off.
        {PurchaseMenuFocus::Resources, TapJoyEntry::PREFAB_PATH},
        {PurchaseMenuFocus::Snakes, std::string(SHOP_PACK_SECTION_PREFAB) + "Snake"},
    };
}

// The shop menu reaches the running game through the main controller of the moment.
void InstallShopMenu() {
    if (engine::Engine::HasCurrent()) RegisterShopMenuTemplates();
    // These getters capture nothing and return null when there is no controller, so callers must
    // be ready for null.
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
    // The free gift row plays its video through the gift-video flow and shows what it brought
    // in the gift rewards menu.
    services.showGiftVideo = [](const GiftVideoAdItemDescription& description, ShopMenuServices::GiftVideoCallback done) {
        AdUtils::TryShowGiftVideoAd(description, [done = std::move(done)](
                                                     bool success, const std::vector<std::shared_ptr<const Reward>>* rewards) {
            // A null reward list is turned into an empty one, so `done` can read the list without
            // a null check. Success is passed on separately, since an empty list alone does not
            // tell whether the video succeeded.
            if (done) done(success, rewards != nullptr ? *rewards : std::vector<std::shared_ptr<const Reward>>());
        });
    };
    // The menu argument is left unnamed and unused; only the rewards and the closing callback go
    // on to GiftRewardsMenu.
    services.openGiftRewardsMenu = [](const std::vector<std::shared_ptr<const Reward>>& rewards, MenuBase*,
                                      std::function<void()> done) { GiftRewardsMenu::Create(&rewards, true, std::move(done)); };
    for (const auto& [section, address] : SectionContent()) ShopMenuSections::AddContent(section, address);

    // The persisted free chest of the chest queue is opened from the shop's deals.
    ChestQueueMenuServices::Get().openFreeChestShop = [] {
        // Uses an open shop or creates one, focused on the deals section; the last argument
        // records the free chest as the source.
        PurchaseMenu::CreateOrFocus(MenuBase::topMenu(), PurchaseMenuFocus::Deals, TransactionUISource::OpenFreeChest);
    };
}

// Undoes what InstallShopMenu set, apart from the registered templates, which stay. The section
// content must be removed as well as the callbacks, or the next install would add the same entries
// on top of those still there.
void RemoveShopMenu() {
    ShopMenuServices& services = ShopMenuServices::Get();
    services.showGiftVideo = nullptr;
    services.openGiftRewardsMenu = nullptr;
    for (const auto& [section, address] : SectionContent()) ShopMenuSections::RemoveContent(section, address);
    services.localUser = nullptr;
    services.gameDateTime = nullptr;
    services.chestManager = nullptr;
    services.purchaseManager = nullptr;
    services.adManager = nullptr;
    services.frameTimer = nullptr;
    ChestQueueMenuServices::Get().openFreeChestShop = nullptr;
}

}  // namespace

// Expects the controller's purchase manager, messenger and VIP manager to exist already: the steps
// that need them are skipped when they are null, and nothing here tries them again later.
void InstallShopServices(MainController& mainController) {
    if (engine::Engine::HasCurrent()) RegisterPurchaseFailMenuTemplate();
    InstallShopMenu();
    PurchaseProductGameAction::SetFailMenuOpener(OpenPurchaseFailMenu);
    InstallShopEntryServices(mainController);
    // The mail service is looked up when a mail is requested, so it may be set after this runs;
    // while it is unset the request does nothing. The views are copied into strings for the call.
    VipManager::SetSupportMailOpener([](std::string_view subject, std::string_view body) {
        ErrorMenuServices& services = ErrorMenuServices::Get();
        if (services.openSupportMail) services.openSupportMail(std::string(subject), std::string(body));
    });
    // The test runs afresh each time it is asked, so finishing the last tutorial takes effect
    // without a new install. It captures the controller by reference, which is why
    // RemoveShopServices clears it.
    if (mainController.purchaseManager)
        mainController.purchaseManager->canProcessPurchases = [&mainController] {
            return HasCompletedFinalTutorial(mainController);
        };
    // Both are needed: the messenger delivers the confirmation and the VIP manager acts on it. If
    // either is null, the two statics stay as they were.
    if (mainController.messenger && mainController.vipManager) {
        VipManager* vip = mainController.vipManager.get();
        // Captures the VIP manager as a raw pointer, so the listener must be gone before that
        // manager is. The payload's type selects the message, and its content is not read: only
        // the message and sender ids are passed on.
        ConfirmVipCallback listener = [vip](const AddMessengerMessageReliableMessage& message, int,
                                            const SendConfirmVipMessagePayload&) {
            vip->SendConfirmVip(message.messageId.ToString(), message.senderUserId.ToString());
        };
        mainController.messenger->PayloadReceivedEvent.AddEventListener<SendConfirmVipMessagePayload>(listener);
        // Stored after subscribing, together with the messenger, so that removal can find the same
        // pair.
        ConfirmVipListener() = listener;
        ListenedMessenger() = mainController.messenger.get();
    }
}

void RemoveShopServices(MainController& mainController) {
    // Unsubscribes only if the controller still has the messenger that was subscribed to. If it
    // now has another one, or none, the remembered pointer is compared but not followed, because
    // its object may be gone.
    if (ConfirmVipListener() && ListenedMessenger() != nullptr && ListenedMessenger() == mainController.messenger.get())
        ListenedMessenger()->PayloadReceivedEvent.RemoveEventListener<SendConfirmVipMessagePayload>(
            *ConfirmVipListener());
    // Cleared whether or not the listener was removed above, so a second call finds nothing stored
    // and skips the removal.
    ConfirmVipListener().reset();
    ListenedMessenger() = nullptr;
    // The purchase manager may already be gone by now, or may not have existed at installation.
    if (mainController.purchaseManager) mainController.purchaseManager->canProcessPurchases = nullptr;
    PurchaseProductGameAction::SetFailMenuOpener(nullptr);
    RemoveShopEntryServices();
    RemoveShopMenu();
    VipManager::SetSupportMailOpener(nullptr);
    // This opener is cleared here as well, although InstallShopServices does not set it.
    PiggyBankManager::SetConfirmMenuOpener(nullptr);
}

}  // namespace brenmoor

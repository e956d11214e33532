/*
 * Turns a purchase success into queued screens and one further event. The subscription leads to
 * OnPurchaseSuccess, which picks screens by the kind of product, passes items on to ShowRewards
 * where they apply, and ends by raising IAPPurchaseCompleteEvent. PurchaseIAP starts a purchase
 * through the same event manager that is listened to here.
 */
#include "meta/IapRewardManager.h"

#include <typeinfo>
#include <utility>

#include "core/app/IGameActionQueue.h"
#include "data/items/BaseItem.h"
#include "data/items/Chests.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/MetaDescriptions.h"
#include "meta/PurchaseEventManager.h"
#include "meta/flows/MetaGameActions.h"
#include "meta/shop/ShopGameActions.h"
#include "services/store/Store.h"

namespace brenmoor {

IapRewardManager::IapRewardManager(PurchaseEventManager* purchaseEventManager, IGameActionQueue* gameActionQueue,
                                   ShareGuildGiftActionMaker shareGuildGift)
    : purchaseEventManager_(purchaseEventManager),
      gameActionQueue_(gameActionQueue),
      shareGuildGift_(std::move(shareGuildGift)) {
    if (purchaseEventManager_ != nullptr)
        success_ = purchaseEventManager_->PurchaseSuccessEvent.Subscribe(
            [this](const PurchasableDescription* purchasable, const StoreProduct& product,
                   const std::vector<BaseItem*>& items) { OnPurchaseSuccess(purchasable, product, items); });
}

// The subscribed lambda holds a bare this, so it must be dropped before the object goes. After
// Destroy this is a second Unsubscribe.
IapRewardManager::~IapRewardManager() { success_.Unsubscribe(); }

void IapRewardManager::Destroy() {
    journal_.Destroyed();
    success_.Unsubscribe();
}

void IapRewardManager::OnPurchaseSuccess(const PurchasableDescription* purchasable, const StoreProduct& product,
                                         const std::vector<BaseItem*>& items) {
    if (gameActionQueue_ != nullptr) {
        if (purchasable == nullptr) {
            // With no description there is no product to share or announce, but the items are
            // still shown.
            ShowRewards(*gameActionQueue_, items);
        } else if (typeid(*purchasable) == typeid(IapDescription)) {
            // A plain store product; its derived kinds (the premium pass) show their own rewards.
            const auto& iap = static_cast<const IapDescription&>(*purchasable);
            if (shareGuildGift_) {
                if (std::shared_ptr<IGameAction> share = shareGuildGift_(iap, product.transactionId))
                    gameActionQueue_->EnqueueGameAction(std::move(share));
            }
            if (PurchaseRewardOnlyContainsGems(items))
                ShowPurchaseCompleteGameAction::TryEnqueue(*gameActionQueue_, purchasable);
            ShowRewards(*gameActionQueue_, items);
        }
    }
    // Outside the queue check, so listeners hear of the purchase even when no screen could be
    // queued.
    IAPPurchaseCompleteEvent.Invoke(items);
}

void IapRewardManager::ShowRewards(IGameActionQueue& gameActionQueue, const std::vector<BaseItem*>& items) {
    // An item that is neither a chest nor a snake skin gets no screen. For chest A, gems, snake B
    // the calls go A, then B; as each goes to the front, B is shown first.
    for (BaseItem* item : items) {
        if (item == nullptr) continue;
        if (auto* chest = dynamic_cast<ChestItem*>(item)) {
            OpenChestGameAction::TryEnqueue(gameActionQueue, chest, ChestOpenMethod::Gems);
        } else if (const auto* snake = dynamic_cast<const SnakeSkinItemDescription*>(item->itemDescription())) {
            SnakeUnlockedGameAction::TryEnqueue(gameActionQueue, *snake);
        }
    }
}

bool IapRewardManager::PurchaseRewardOnlyContainsGems(const std::vector<BaseItem*>& items) {
    // The size test comes first, so an empty list never reaches items[0]. Two separate gem entries
    // give false.
    return items.size() == 1 && items[0] != nullptr && items[0]->itemDescription() != nullptr &&
           items[0]->itemDescription()->id == GEMS_ID;
}

std::shared_ptr<PurchaseProductGameAction> IapRewardManager::PurchaseIAP(const IapDescription& description,
                                                                         TransactionUISource uiSource) {
    if (purchaseEventManager_ == nullptr) return nullptr;
    return purchaseEventManager_->EnqueuePurchaseProductGameAction(description, uiSource);
}

}  // namespace brenmoor

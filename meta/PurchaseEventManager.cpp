/*
 * Runs store purchases as game actions and turns raw completion events into success or failure. An
 * action waits for the purchase manager to initialize, subscribes to its completion event, starts
 * the purchase and ends when its own sku completes. Independently, PurchaseEventManager listens to
 * the same event, looks up the description for the sku and raises PurchaseSuccessEvent, or opens
 * the fail menu and raises PurchaseFailedEvent.
 */
#include "meta/PurchaseEventManager.h"

#include <charconv>

#include "core/app/IGameActionQueue.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/MetaDescriptions.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {
PurchaseProductGameAction::FailMenuOpener& FailMenuSlot() {
    static PurchaseProductGameAction::FailMenuOpener opener;
    return opener;
}
}  // namespace

void PurchaseProductGameAction::SetFailMenuOpener(FailMenuOpener opener) { FailMenuSlot() = std::move(opener); }

// The closed callback matters on either path, because an action that waits for it would otherwise
// never end; without a menu it is called at once.
void PurchaseProductGameAction::OpenFailMenu(const std::string& error, std::function<void()> closed) {
    if (FailMenuSlot()) {
        FailMenuSlot()(error, std::move(closed));
        return;
    }
    engine::Log::Warning("[PurchaseFailMenu] " + error);
    if (closed) closed();
}

void PurchaseProductGameAction::Finish() {
    if (finished_) return;
    // Set before EndEvent so that a nested or later call returns at the top and the event is
    // raised once.
    finished_ = true;
    initialized_.Unsubscribe();
    completed_.Unsubscribe();
    EndEvent.Invoke(this);
}

void PurchaseProductGameAction::BeginPurchase() {
    const std::string sku = iapDescription->skuId;
    // Subscribed before the purchase starts, in case it completes within the call. The event
    // covers other purchases too, hence the sku test; the error is ignored because a failed
    // purchase ends the action as well.
    completed_ = purchaseManager->PurchaseCompletedEvent.Subscribe(
        [this, sku](const std::optional<std::string>&, const StoreProduct& product, const std::vector<BaseItem*>&) {
            if (product.skuId == sku) Finish();
        });
    purchaseManager->PurchaseProduct(*iapDescription, uiSource);
}

void PurchaseProductGameAction::Start() {
    if (purchaseManager == nullptr || iapDescription == nullptr) {
        Finish();
        return;
    }
    if (purchaseManager->isInitialized()) {
        BeginPurchase();
        return;
    }
    ILoadingScreen* loading = purchaseManager->loadingScreen();
    if (loading != nullptr) loading->ShowLoadingScreen();
    initialized_ = purchaseManager->InitializedEvent.Subscribe([this, loading](bool success) {
        initialized_.Unsubscribe();
        if (loading != nullptr) loading->HideLoadingScreen();
        if (success) {
            BeginPurchase();
            return;
        }
        OpenFailMenu("purchaseManager_initialization_failed", [this] { Finish(); });
    });
}

PurchaseEventManager::PurchaseEventManager(PurchaseManager* purchaseManager, IGameActionQueue* gameActionQueue)
    : purchaseManager_(purchaseManager), gameActionQueue_(gameActionQueue) {
    if (purchaseManager_ != nullptr)
        completed_ = purchaseManager_->PurchaseCompletedEvent.Subscribe(
            [this](const std::optional<std::string>& error, const StoreProduct& product,
                   const std::vector<BaseItem*>& items) { OnPurchaseCompleted(error, product, items); });
}

void PurchaseEventManager::Destroy() {
    journal_.Destroyed();
    completed_.Unsubscribe();
}

// The whole sku must be a decimal int: "1205" gives 1205, while "12a" stops before the end,
// "99999999999" overflows and an empty sku has no digits, so these give -1.
int PurchaseEventManager::GetProductId(const StoreProduct& product) {
    const std::string& sku = product.skuId;
    int value = 0;
    const char* end = sku.data() + sku.size();
    auto [ptr, ec] = std::from_chars(sku.data(), end, value);
    if (sku.empty() || ec != std::errc() || ptr != end) return -1;
    return value;
}

void PurchaseEventManager::OnPurchaseCompleted(const std::optional<std::string>& error, const StoreProduct& product,
                                               const std::vector<BaseItem*>& items) {
    const int id = GetProductId(product);
    if (!error && id != -1) {
        const PurchasableDescription* description = nullptr;
        if (DescriptionDatabase::HasInstance()) {
            try {
                description = DescriptionDatabase::instance().FindDescription<PurchasableDescription>(id);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("[PurchaseEventManager] ") + e.what());
            }
        }
        // The description is still null when there is no database or the lookup threw, so
        // subscribers have to expect that.
        PurchaseSuccessEvent.Invoke(description, product, items);
        return;
    }
    PurchaseProductGameAction::OpenFailMenu(error.value_or(std::string()), nullptr);
    PurchaseFailedEvent.Invoke();
}

std::shared_ptr<PurchaseProductGameAction> PurchaseEventManager::EnqueuePurchaseProductGameAction(
    const IapDescription& iapDescription, TransactionUISource uiSource) {
    // The action keeps the address of iapDescription, which must therefore outlive it.
    auto action = std::make_shared<PurchaseProductGameAction>(purchaseManager_, &iapDescription, uiSource);
    if (gameActionQueue_ != nullptr) gameActionQueue_->EnqueueGameActionAtFrontAndForce(action);
    return action;
}

}  // namespace brenmoor

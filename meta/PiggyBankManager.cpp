/*
 * Ties the piggy bank item of the current user to a timed window, its purchase and the
 * confirmation shown afterwards. A user-ready event finds the description and item, then starts a
 * coroutine that sleeps until the window ends, resets the bank and goes round again. A claim
 * queues a purchase, and the success event later leads back to OnPiggyBankPurchased. These paths
 * share piggyBankItem_, which stays null until a user and a description exist, so it is checked
 * before use. Destroy must run before the user is freed.
 */
#include "meta/PiggyBankManager.h"

#include <exception>

#include "core/app/CoroutineManager.h"
#include "core/time/GameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PiggyBankItems.h"
#include "engine/Log.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"

namespace brenmoor {

namespace {
// A function-local static is built on first use, so the opener can be installed before any manager
// exists and whatever the order of static initialization.
PiggyBankManager::ConfirmMenuOpener& ConfirmMenuSlot() {
    static PiggyBankManager::ConfirmMenuOpener opener;
    return opener;
}
}  // namespace

void PiggyBankManager::SetConfirmMenuOpener(ConfirmMenuOpener opener) { ConfirmMenuSlot() = std::move(opener); }

PiggyBankManager::PiggyBankManager(IMainController& mainController, PurchaseManager* purchaseManager,
                                   PurchaseEventManager* purchaseEventManager, IGameDateTime* gameDateTime)
    : mainController_(&mainController),
      purchaseEventManager_(purchaseEventManager),
      purchaseManager_(purchaseManager),
      gameDateTime_(gameDateTime) {
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    if (purchaseEventManager_ != nullptr)
        purchased_ = purchaseEventManager_->PurchaseSuccessEvent.Subscribe(
            [this](const PurchasableDescription* description, const StoreProduct&,
                   const std::vector<BaseItem*>& items) { OnPiggyBankPurchased(description, items); });
}

// The coroutine body reads members of this object, so it has to be stopped before they go away.
PiggyBankManager::~PiggyBankManager() { TryStopWaitForPiggyBankExpiration(); }

void PiggyBankManager::Destroy() {
    journal_.Destroyed();
    userReady_.Unsubscribe();
    purchased_.Unsubscribe();
    TryStopWaitForPiggyBankExpiration();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    piggyBankItem_ = nullptr;
    localUser_ = nullptr;
}

// An injected clock wins over the global one; both may be null, which is why Now falls back to the
// system's UTC time and the coroutine gives up.
IGameDateTime* PiggyBankManager::clock() const {
    return gameDateTime_ != nullptr ? gameDateTime_ : GameDateTime::instance;
}

DateTime PiggyBankManager::Now() const {
    IGameDateTime* c = clock();
    return c != nullptr ? c->NowUtc() : DateTime::UtcNow();
}

void PiggyBankManager::OnUserReady(BrenmoorLocalUser* user) {
    localUser_ = user;
    piggyBankItem_ = nullptr;
    piggyBankDescription_ = nullptr;
    if (user == nullptr || !DescriptionDatabase::HasInstance()) return;
    try {
        piggyBankDescription_ = DescriptionDatabase::instance().FindDescription<PiggyBankItemDescription>();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[PiggyBankManager.OnUserReady] ") + e.what());
    }
    if (piggyBankDescription_ == nullptr) return;
    piggyBankItem_ = user->FindOrCreateItem<PiggyBankItem>(*piggyBankDescription_);
    if (piggyBankItem_ == nullptr) return;
    // A window that is already running keeps its end when the user becomes ready; only a bank
    // whose appointment has not started is reset here.
    if (!piggyBankItem_->appointment.HasStarted()) piggyBankItem_->Reset(Now());
    StartWaitForPiggyBankExpiration();
    ReadyEvent.Invoke();
}

bool PiggyBankManager::isClaimed() const {
    return localUser_ != nullptr && localUser_->FindItem<PiggyBankClaimItem>() != nullptr;
}

bool PiggyBankManager::isFull() const { return piggyBankItem_ != nullptr && piggyBankItem_->IsFull(); }

bool PiggyBankManager::canClaim() const {
    return purchaseManager_ != nullptr && purchaseManager_->isInitialized() && piggyBankItem_ != nullptr &&
           piggyBankItem_->CanBeClaimed(Now()) && !isClaimed();
}

const PiggyBankIapDescription* PiggyBankManager::piggyBankIapDescription() const {
    return piggyBankDescription_ != nullptr ? piggyBankDescription_->piggyBankIapDescription : nullptr;
}

std::shared_ptr<PurchaseProductGameAction> PiggyBankManager::ClaimPiggyBank() {
    if (!canClaim() || purchaseEventManager_ == nullptr || piggyBankIapDescription() == nullptr) return nullptr;
    return purchaseEventManager_->EnqueuePurchaseProductGameAction(*piggyBankIapDescription(),
                                                                   TransactionUISource::PiggyBank);
}

void PiggyBankManager::ResetPiggyBank() {
    if (piggyBankItem_ == nullptr) return;
    piggyBankItem_->Reset(Now());
    // The running wait may still be aimed at the old end, so it is replaced by one that reads the
    // new end.
    StartWaitForPiggyBankExpiration();
}

void PiggyBankManager::SetAmountBeforeGameRewards() {
    amountBeforeGameRewards_ = piggyBankItem_ != nullptr ? piggyBankItem_->amount() : 0;
}

void PiggyBankManager::TryStopWaitForPiggyBankExpiration() {
    if (expiration_) expiration_.Stop();
    expiration_.Reset();
}

void PiggyBankManager::StartWaitForPiggyBankExpiration() {
    TryStopWaitForPiggyBankExpiration();
    if (piggyBankItem_ == nullptr || CoroutineManager::IsDestroyed()) return;
    expiration_ = CoroutineManager::StartCoroutine(WaitForPiggyBankExpiration());
}

engine::Routine PiggyBankManager::WaitForPiggyBankExpiration() {
    // A window that ended while the program was closed empties the bank at once.
    bool betweenWindows = false;
    while (piggyBankItem_ != nullptr) {
        const std::optional<DateTime> end = piggyBankItem_->appointment.GetCompleteTime();
        if (!end) co_return;
        IGameDateTime* c = clock();
        if (c == nullptr) co_return;
        if (*end > Now()) {
            co_await c->WaitUntilDateTimeUtc(*end);
        } else if (betweenWindows) {
            // The bank was emptied and no window is open (its timer's end stays in the past):
            // wait for the next window rather than resetting on every frame.
            const TimeGroupDescription* group =
                piggyBankDescription_ != nullptr ? piggyBankDescription_->timeGroup.get() : nullptr;
            const std::optional<DateTime> next =
                group != nullptr ? group->GetUpcomingStartDateTime(Now()) : std::optional<DateTime>();
            if (!next) co_return;
            co_await c->WaitUntilDateTimeUtc(*next);
        }
        // OnUserReady can clear the item while the coroutine sleeps, so the loop condition alone
        // is not enough.
        if (piggyBankItem_ == nullptr) co_return;
        piggyBankItem_->Reset(Now());
        const std::optional<DateTime> opened = piggyBankItem_->appointment.GetCompleteTime();
        // Say the window ended at 12:00 and the reset runs just then. A new end of 14:00 gives
        // false and the next pass sleeps until 14:00; an end still at 12:00 gives true and the
        // next pass sleeps until the upcoming start, then resets again.
        betweenWindows = opened && *opened <= Now();
    }
}

void PiggyBankManager::OnPiggyBankPurchased(const PurchasableDescription* description,
                                            const std::vector<BaseItem*>& items) {
    // This also turns away a null description, which PurchaseEventManager passes on when it has no
    // database to look in.
    if (dynamic_cast<const PiggyBankIapDescription*>(description) == nullptr) return;
    // The granted coins land in the user's coin stack, whose count is the whole balance; the
    // amount granted is the bank's, which the purchase carries unchanged until the reset.
    int coins = 0;
    for (BaseItem* item : items) {
        if (item != nullptr && item->itemDescription() != nullptr &&
            item->itemDescription()->id == PiggyBankItem::COIN_ITEM_ID) {
            // With 250 in the bank and a stack of 1250 after the grant, the menu gets 250; the
            // item's own count is used only when there is no bank item. Without a coin item the
            // menu gets 0.
            coins = piggyBankItem_ != nullptr ? piggyBankItem_->amount() : item->GetCount();
            break;
        }
    }
    PiggyBankClaimedEvent.Invoke();
    if (ConfirmMenuSlot())
        ConfirmMenuSlot()(coins);
    else
        engine::Log::Info("[PiggyBankPurchaseConfirmMenu] coins " + std::to_string(coins));
    // Claimed last, after the amount has been read and the event and menu have run against the
    // unclaimed bank.
    if (piggyBankItem_ != nullptr) piggyBankItem_->Claim();
}

}  // namespace brenmoor

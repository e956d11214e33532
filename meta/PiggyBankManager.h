#pragma once
// Keeps the piggy bank's window running (emptying the bank at each window's end), starts its
// purchase and reacts when the purchase succeeds.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

class BaseItem;
class IGameDateTime;
class PiggyBankIapDescription;
class PiggyBankItem;
class PiggyBankItemDescription;
class PurchasableDescription;
class PurchaseEventManager;
class PurchaseManager;
class PurchaseProductGameAction;
struct StoreProduct;

class PiggyBankManager {
public:
    // Opens the purchase confirmation with the coins granted (the root installs the menu).
    using ConfirmMenuOpener = std::function<void(int coins)>;
    static void SetConfirmMenuOpener(ConfirmMenuOpener opener);

    PiggyBankManager(IMainController& mainController, PurchaseManager* purchaseManager,
                     PurchaseEventManager* purchaseEventManager, IGameDateTime* gameDateTime = nullptr);
    ~PiggyBankManager();
    PiggyBankManager(const PiggyBankManager&) = delete;
    PiggyBankManager& operator=(const PiggyBankManager&) = delete;

    engine::Event<> PiggyBankClaimedEvent;
    engine::Event<> ReadyEvent;

    bool isReady() const { return localUser_ != nullptr && piggyBankItem_ != nullptr; }
    // The user holds a claim item.
    bool isClaimed() const;
    bool isFull() const;
    bool canClaim() const;
    const PiggyBankIapDescription* piggyBankIapDescription() const;
    const PiggyBankItemDescription* piggyBankDescription() const { return piggyBankDescription_; }
    PiggyBankItem* piggyBankItem() const { return piggyBankItem_; }
    int32_t amountBeforeGameRewards() const { return amountBeforeGameRewards_; }
    BrenmoorLocalUser* localUser() const { return localUser_; }

    // The queued purchase action, or none when the bank cannot be bought now.
    std::shared_ptr<PurchaseProductGameAction> ClaimPiggyBank();
    // Empties the bank with the current time and waits for the next window's end.
    void ResetPiggyBank();
    // Called at match end before the rewards are granted.
    void SetAmountBeforeGameRewards();
    void TryStopWaitForPiggyBankExpiration();
    void Destroy();

private:
    void OnUserReady(BrenmoorLocalUser* user);
    void OnPiggyBankPurchased(const PurchasableDescription* description, const std::vector<BaseItem*>& items);
    void StartWaitForPiggyBankExpiration();
    engine::Routine WaitForPiggyBankExpiration();
    DateTime Now() const;
    IGameDateTime* clock() const;

    BrenmoorLocalUser* localUser_ = nullptr;
    const PiggyBankItemDescription* piggyBankDescription_ = nullptr;
    PiggyBankItem* piggyBankItem_ = nullptr;
    int32_t amountBeforeGameRewards_ = 0;
    IMainController* mainController_;
    PurchaseEventManager* purchaseEventManager_;
    PurchaseManager* purchaseManager_;
    IGameDateTime* gameDateTime_;
    engine::RoutineHandle expiration_;
    engine::Subscription userReady_;
    engine::Subscription purchased_;

    ManagerJournal::Entry journal_{"PiggyBankManager"};
};

}  // namespace brenmoor

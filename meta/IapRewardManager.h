#pragma once
// Shows the player what a completed store purchase brought: each bought chest is opened on the
// reveal screen and each new snake announced (both at the front of the game-action queue, so
// they run in reverse order of the granted list, before anything queued earlier), a gem-only
// product gets its purchase-complete screen, and every plain store product offers the guild
// gift share screen at the back of the queue. The success is raised again, with the granted
// items, for the shop entry that started the purchase. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/IGameAction.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "meta/PurchaseManager.h"

namespace brenmoor {

class BaseItem;
class IGameActionQueue;
class IapDescription;
class PurchasableDescription;
class PurchaseEventManager;
class PurchaseProductGameAction;
struct StoreProduct;

class IapRewardManager {
public:
    // Paid gems.
    static constexpr int32_t GEMS_ID = 10029;
    // Makes the guild gift share screen for a plain store product and its store transaction;
    // none when the game has no such screen.
    using ShareGuildGiftActionMaker = std::function<std::shared_ptr<IGameAction>(const IapDescription& description,
                                                                                 const std::string& transactionId)>;

    IapRewardManager(PurchaseEventManager* purchaseEventManager, IGameActionQueue* gameActionQueue,
                     ShareGuildGiftActionMaker shareGuildGift = nullptr);
    IapRewardManager(const IapRewardManager&) = delete;
    IapRewardManager& operator=(const IapRewardManager&) = delete;
    ~IapRewardManager();

    // With the granted items, after every completed purchase.
    engine::Event<const std::vector<BaseItem*>&> IAPPurchaseCompleteEvent;

    void OnPurchaseSuccess(const PurchasableDescription* purchasable, const StoreProduct& product,
                           const std::vector<BaseItem*>& items);
    static void ShowRewards(IGameActionQueue& gameActionQueue, const std::vector<BaseItem*>& items);
    // Exactly one granted item, and it is paid gems.
    static bool PurchaseRewardOnlyContainsGems(const std::vector<BaseItem*>& items);
    std::shared_ptr<PurchaseProductGameAction> PurchaseIAP(const IapDescription& description,
                                                           TransactionUISource uiSource);
    void Destroy();

private:
    PurchaseEventManager* purchaseEventManager_;
    IGameActionQueue* gameActionQueue_;
    ShareGuildGiftActionMaker shareGuildGift_;
    engine::Subscription success_;

    ManagerJournal::Entry journal_{"IapRewardManager"};
};

}  // namespace brenmoor

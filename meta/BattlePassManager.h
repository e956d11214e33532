#pragma once
// The player's view of the battle pass live now: the active pass description (followed lazily
// from the game clock), the user's pass item for it, earned levels taken one at a time, levels
// bought through the validation service, and the premium track's store purchase and its end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "data/items/Costs.h"
#include "engine/Event.h"

namespace brenmoor {

class BaseItem;
class BattlePassItem;
class BattlePassItemDescription;
class IGameAction;
class IGameActionQueue;
class IGameDateTime;
class IRequest;
class IValidationService;
class PurchasableDescription;
class PurchaseEventManager;
class PurchaseProductGameAction;
class Reward;
class ResourceReward;
struct StoreProduct;

class BattlePassManager {
public:
    using Rewards = std::vector<std::shared_ptr<const Reward>>;

    // The screens the premium purchase leads to, which live above this layer; the root fills
    // them. Without a rewards screen the close runs at once; without a gift action none is queued.
    struct Screens {
        std::function<void(const std::vector<ResourceReward>& rewards, std::function<void()> closed)>
            openPurchaseRewards;
        std::function<std::shared_ptr<IGameAction>(const PurchasableDescription&, const std::string& transactionId)>
            shareGuildGiftAction;
    };

    BattlePassManager(IMainController& mainController, PurchaseEventManager* purchaseEventManager,
                      IValidationService* validationService, IGameDateTime* gameDateTime = nullptr,
                      IGameActionQueue* gameActionQueue = nullptr);
    BattlePassManager(const BattlePassManager&) = delete;
    BattlePassManager& operator=(const BattlePassManager&) = delete;

    engine::Event<> BattlePassUnlockedEvent;
    engine::Event<> BattlePassRewardsClosedEvent;
    // The level number before each level taken.
    engine::Event<int> LevelUpEvent;
    engine::Event<std::vector<ResourceCostDescription>> SpendCurrencyEvent;

    void Destroy();
    BrenmoorLocalUser* localUser() const { return localUser_; }
    Screens& screens() { return screens_; }

    // The first pass description active now, the cached one while it lasts.
    const BattlePassItemDescription* battlePassItemDescription() const;
    // The user's pass for the active description, made on first read; none without one.
    BattlePassItem* battlePass() const;
    bool canLevelUp() const;

    // Takes one earned level and calls back with its rewards (none when no level was taken).
    void TryLevelUp(const std::function<void(const Rewards&)>& callback);
    static bool TryLevelUp(BattlePassItem& battlePass, Rewards& rewards, bool force);
    // Buys `levelCount` levels once the validation service agrees: each level's own price,
    // taken when affordable. `refused` runs instead when the answer that reaches the manager is
    // a refusal; nothing changes then.
    std::shared_ptr<IRequest> PurchaseLevels(BattlePassItem& battlePass, int levelCount,
                                             std::function<void(const Rewards&)> callback,
                                             std::function<void()> refused = nullptr);
    std::shared_ptr<PurchaseProductGameAction> PurchaseUnlockBattlePass(BattlePassItem& battlePass);

private:
    void OnUserReady(BrenmoorLocalUser* user);
    void OnPurchaseSuccess(const PurchasableDescription* purchasable, const StoreProduct& product,
                           const std::vector<BaseItem*>& items);
    DateTime Now() const;

    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    PurchaseEventManager* purchaseEventManager_;
    IValidationService* validationService_;
    IGameDateTime* gameDateTime_;
    IGameActionQueue* gameActionQueue_;
    Screens screens_;
    mutable const BattlePassItemDescription* battlePassItemDescription_ = nullptr;
    mutable BattlePassItem* battlePass_ = nullptr;
    engine::Subscription userReady_;
    engine::Subscription purchaseSuccess_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"BattlePassManager"};
};

}  // namespace brenmoor

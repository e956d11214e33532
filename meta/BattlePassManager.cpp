/*
 * Works from two cached pointers, the active pass description and the user's item for it, which
 * the const getters check again on each read. An earned level is taken locally first and then
 * reported to the validation service, while bought levels wait for the service's answer before
 * anything changes. The premium unlock is only queued here; its result comes back through the
 * purchase event into OnPurchaseSuccess. Answers and screen callbacks can outlive the manager, so
 * they hold a weak pointer to alive_ and test it before using `this`.
 */
#include "meta/BattlePassManager.h"

#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IValidationService.h"
#include "core/app/IGameAction.h"
#include "core/app/IGameActionQueue.h"
#include "core/time/GameDateTime.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/Rewards.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/store/Store.h"

namespace brenmoor {

namespace {

std::string PassRewardsText(const BattlePassManager::Rewards& rewards) {
    std::string text;
    for (const auto& reward : rewards) {
        // Skipped before the comma is added, so a null leaves no empty slot: 50 of "coin", a null
        // and 5 of "gem" give "coin:50,gem:5".
        if (reward == nullptr) continue;
        if (!text.empty()) text += ",";
        text += reward->name() + ":" + std::to_string(reward->count);
    }
    return text;
}

std::string PassCostsText(const std::vector<ResourceCostDescription>& costs) {
    std::string text;
    for (const ResourceCostDescription& cost : costs) {
        if (!text.empty()) text += ",";
        // A cost without an item keeps its place with a blank name, such as ":5".
        text += (cost.resourceItemDescription != nullptr ? cost.resourceItemDescription->name : std::string()) + ":" +
                std::to_string(cost.count);
    }
    return text;
}

}  // namespace

BattlePassManager::BattlePassManager(IMainController& mainController, PurchaseEventManager* purchaseEventManager,
                                     IValidationService* validationService, IGameDateTime* gameDateTime,
                                     IGameActionQueue* gameActionQueue)
    : mainController_(&mainController),
      purchaseEventManager_(purchaseEventManager),
      validationService_(validationService),
      gameDateTime_(gameDateTime),
      gameActionQueue_(gameActionQueue) {
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    if (purchaseEventManager_ != nullptr)
        purchaseSuccess_ = purchaseEventManager_->PurchaseSuccessEvent.Subscribe(
            [this](const PurchasableDescription* purchasable, const StoreProduct& product,
                   const std::vector<BaseItem*>& items) { OnPurchaseSuccess(purchasable, product, items); });
}

void BattlePassManager::Destroy() {
    journal_.Destroyed();
    // Unsubscribing comes before the pointers are cleared, so no later user event can set them
    // again.
    userReady_.Unsubscribe();
    purchaseSuccess_.Unsubscribe();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    battlePass_ = nullptr;
    localUser_ = nullptr;
}

// The cached pass belongs to the previous user, so it is dropped and looked up again on the next
// read. The description depends only on the clock and stays.
void BattlePassManager::OnUserReady(BrenmoorLocalUser* user) {
    localUser_ = user;
    battlePass_ = nullptr;
}

DateTime BattlePassManager::Now() const {
    // The clock given to the constructor wins, then the global game clock; the device's time is
    // the last resort.
    if (gameDateTime_ != nullptr) return gameDateTime_->NowUtc();
    if (GameDateTime::instance != nullptr) return GameDateTime::instance->NowUtc();
    return DateTime::UtcNow();
}

const BattlePassItemDescription* BattlePassManager::battlePassItemDescription() const {
    const DateTime now = Now();
    if (battlePassItemDescription_ != nullptr && battlePassItemDescription_->IsActive(now))
        return battlePassItemDescription_;
    // Cleared before the search, so an ended pass is not returned when no other is active. While
    // none is, each read searches the database again.
    battlePassItemDescription_ = nullptr;
    if (DescriptionDatabase::HasInstance())
        for (BattlePassItemDescription& pass :
             DescriptionDatabase::instance().FindDescriptions<BattlePassItemDescription>())
            if (pass.IsActive(now)) {
                battlePassItemDescription_ = &pass;
                break;
            }
    return battlePassItemDescription_;
}

BattlePassItem* BattlePassManager::battlePass() const {
    const BattlePassItemDescription* description = battlePassItemDescription();
    if (description == nullptr) {
        battlePass_ = nullptr;
        return nullptr;
    }
    // Comparing ids makes the item follow the description: when the active pass changes from id 3
    // to id 4, the held item no longer matches and the user is asked for the new one. With no user
    // the result can be null even though a pass is active.
    if ((battlePass_ == nullptr || battlePass_->id() != description->id) && localUser_ != nullptr)
        battlePass_ = localUser_->FindOrCreateItem<BattlePassItem>(*description);
    return battlePass_;
}

bool BattlePassManager::canLevelUp() const {
    BattlePassItem* pass = battlePass();
    return pass != nullptr && pass->canLevelUp();
}

// Changes the pass only. Events, analytics and the validation service are left to the callers,
// which pass `force` as false for earned levels and true for bought ones.
bool BattlePassManager::TryLevelUp(BattlePassItem& battlePass, Rewards& rewards, bool force) {
    return battlePass.TryLevelUp(rewards, force);
}

void BattlePassManager::TryLevelUp(const std::function<void(const Rewards&)>& callback) {
    Rewards rewards;
    BattlePassItem* pass = battlePass();
    if (pass == nullptr) {
        if (callback) callback(rewards);
        return;
    }
    // Read before the level is taken because LevelUpEvent carries the old number: going from 4 to
    // 5 sends 4.
    const int before = pass->level();
    if (!TryLevelUp(*pass, rewards, false)) {
        // The callback runs on failure too, with a fresh empty list, so a caller waiting for it is
        // always released.
        if (callback) callback(Rewards{});
        return;
    }
    if (validationService_ != nullptr) validationService_->LevelUpBattlePass(pass->id());
    NamedAnalyticsEvent event{"battlePassLevelUp", {}};
    event.Add("battlePass", pass->name());
    event.Add("battlePassLevel", static_cast<int32_t>(pass->level()));
    event.Add("receivedProducts", PassRewardsText(rewards));
    AnalyticsUtils::SendEvent(std::move(event));
    LevelUpEvent.Invoke(before);
    if (callback) callback(rewards);
}

std::shared_ptr<IRequest> BattlePassManager::PurchaseLevels(BattlePassItem& battlePass, int levelCount,
                                                            std::function<void(const Rewards&)> callback,
                                                            std::function<void()> refused) {
    // Without a service neither callback runs; the null return is the only sign.
    if (validationService_ == nullptr) return nullptr;
    std::weak_ptr<bool> alive = alive_;
    // The user's handle of the pass, so that an answer after a restart touches nothing freed.
    std::weak_ptr<BaseItem> handle;
    // The raw reference is matched to its shared pointer among the owner's items. A pass that is
    // not found there leaves the handle empty, and an agreeing answer then stops at the null check
    // below.
    if (battlePass.owner != nullptr)
        for (const auto& owned : battlePass.owner->items())
            if (owned.get() == &battlePass) handle = owned;
    return validationService_->PurchaseBattlePassLevels(
        battlePass.id(), levelCount,
        [this, alive, handle, levelCount, callback = std::move(callback),
         refused = std::move(refused)](ServerResultNode* result) {
            if (alive.expired()) return;
            if (result == nullptr || result->HasError()) {
                if (refused) refused();
                return;
            }
            // The locked pointer keeps the pass alive to the end of the answer, even if an event
            // handler drops it from the user.
            std::shared_ptr<BaseItem> kept = handle.lock();
            auto* pass = dynamic_cast<BattlePassItem*>(kept.get());
            if (pass == nullptr) return;
            Rewards rewards;
            std::vector<const CostsDescription*> prices;
            for (int i = 0; i < levelCount; ++i) {
                const int before = pass->level();
                // Taken before the level-up, since afterwards the pass may point to another
                // level's description.
                const CostsDescription* price =
                    pass->levelDescription != nullptr ? &pass->levelDescription->purchaseCosts : nullptr;
                Rewards taken;
                // Only levels really taken add a price: if 5 were asked for and the pass stops
                // after 3, at most 3 prices are charged.
                if (!TryLevelUp(*pass, taken, true)) break;
                LevelUpEvent.Invoke(before);
                if (price != nullptr) prices.push_back(price);
                rewards.insert(rewards.end(), taken.begin(), taken.end());
            }
            // Costs are appended, not summed, so a resource can appear once for each level. The
            // event below goes out even when the list is empty.
            std::vector<ResourceCostDescription> deducted;
            if (localUser_ != nullptr)
                for (const CostsDescription* price : prices) {
                    std::vector<ResourceCostDescription> taken;
                    // A level price no longer affordable is skipped; the level stays taken.
                    if (price->TryDeduct(*localUser_, taken)) deducted.insert(deducted.end(), taken.begin(), taken.end());
                }
            SpendCurrencyEvent.Invoke(deducted);
            NamedAnalyticsEvent event{"battlePassPurchaseLevelUp", {}};
            event.Add("battlePass", pass->name());
            // The number asked for, while battlePassLevel below is the level reached.
            event.Add("battlePassLevels", static_cast<int32_t>(levelCount));
            event.Add("battlePassLevel", static_cast<int32_t>(pass->level()));
            event.Add("spentProducts", PassCostsText(deducted));
            event.Add("receivedProducts", PassRewardsText(rewards));
            AnalyticsUtils::SendEvent(std::move(event));
            if (callback) callback(rewards);
        });
}

std::shared_ptr<PurchaseProductGameAction> BattlePassManager::PurchaseUnlockBattlePass(BattlePassItem& battlePass) {
    const BattlePassIapDescription* iap = battlePass.unlockBattlePassIap();
    if (purchaseEventManager_ == nullptr || iap == nullptr) return nullptr;
    return purchaseEventManager_->EnqueuePurchaseProductGameAction(*iap, TransactionUISource::BattlePass);
}

void BattlePassManager::OnPurchaseSuccess(const PurchasableDescription* purchasable, const StoreProduct& product,
                                          const std::vector<BaseItem*>& items) {
    // The event also reports purchases of other kinds, which end here.
    if (dynamic_cast<const BattlePassIapDescription*>(purchasable) == nullptr) return;
    std::vector<ResourceReward> rewards;
    for (BaseItem* item : items)
        if (item != nullptr && item->itemDescription() != nullptr)
            rewards.emplace_back(item->itemDescription(), item->GetCount());
    // The pass may be null by now, for example when it ended before the purchase came through; the
    // event then carries an empty name and level 0.
    BattlePassItem* pass = battlePass();
    NamedAnalyticsEvent event{"battlePassUnlock", {}};
    event.Add("battlePass", pass != nullptr ? pass->name() : std::string());
    event.Add("battlePassLevel", static_cast<int32_t>(pass != nullptr ? pass->level() : 0));
    std::string received;
    for (const ResourceReward& reward : rewards) {
        if (!received.empty()) received += ",";
        received += reward.name() + ":" + std::to_string(reward.count);
    }
    event.Add("receivedProducts", received);
    AnalyticsUtils::SendEvent(std::move(event));
    // Goes ahead of the actions already queued. The hook may return null, and then nothing is
    // queued.
    if (gameActionQueue_ != nullptr && screens_.shareGuildGiftAction)
        if (std::shared_ptr<IGameAction> share = screens_.shareGuildGiftAction(*purchasable, product.transactionId))
            gameActionQueue_->EnqueueGameActionAtFront(std::move(share));
    std::weak_ptr<bool> alive = alive_;
    auto closed = [this, alive] {
        if (!alive.expired()) BattlePassRewardsClosedEvent.Invoke();
    };
    // With no rewards the screen does not open and the close comes at once.
    if (rewards.empty() || !screens_.openPurchaseRewards)
        closed();
    else
        screens_.openPurchaseRewards(rewards, closed);
    // Comes after the closed event when there are no rewards to show, so listeners must not count
    // on the unlock arriving first.
    BattlePassUnlockedEvent.Invoke();
}

}  // namespace brenmoor

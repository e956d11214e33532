/*
 * Runs the opening, collecting, rerolling and upgrading of the user's chests. Requests return at
 * once, and rewards, removals and costs are applied later, in the answer's handler. A chest with a
 * reroll description takes two steps: opening stores the drawn rewards in a pending item, then
 * collecting or rerolling grants rewards and removes that item; other chests are granted on
 * opening. Opening, starting and queueing a queued chest is done locally, without waiting for an
 * answer. Handlers hold weak handles, so the manager, the items and the caller may go away while a
 * request is running.
 */
#include "meta/ChestManager.h"

#include <sstream>

#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IChestService.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "core/time/GameDateTime.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/ItemDescription.h"
#include "data/items/QueuedChests.h"
#include "data/items/TaskBoard.h"
#include "engine/Log.h"
#include "meta/chests/ChestRequest.h"
#include "services/analytics/AnalyticsUtils.h"

namespace brenmoor {

namespace {

// The owner's handle of an item, so that an answer arriving later never touches a freed one.
std::weak_ptr<BaseItem> ChestItemHandle(const BaseItem& item) {
    // The search compares addresses in the owner's list because the handle must share ownership
    // with the pointer kept there; a new shared pointer built from the raw address would free the
    // item a second time. An item without an owner, or missing from its list, gives an empty
    // handle, which later locks to null.
    if (item.owner != nullptr)
        for (const auto& owned : item.owner->items())
            if (owned.get() == &item) return owned;
    return {};
}

std::string ChestName(const ChestItemDescription* chest) { return chest != nullptr ? chest->name : std::string(); }

const char* ChestOpenMethodName(ChestOpenMethod method) {
    // These names are sent to analytics as openMethod, so changing one changes the reported value.
    // The return after the switch covers a value that matches no case.
    switch (method) {
        case ChestOpenMethod::Unknown: return "Unknown";
        case ChestOpenMethod::Time: return "Time";
        case ChestOpenMethod::Gems: return "Gems";
        case ChestOpenMethod::WeeklyChallenge: return "WeeklyChallenge";
        case ChestOpenMethod::LevelUp: return "LevelUp";
        case ChestOpenMethod::SnakeMastery: return "SnakeMastery";
        case ChestOpenMethod::BattlePass: return "BattlePass";
    }
    return "Unknown";
}

void ApplyChestRewards(const std::vector<ResourceReward>& rewards, LocalUser& user) {
    // A reward without an item description is passed over, and the rest are still applied.
    for (const ResourceReward& reward : rewards)
        if (reward.resourceItemDescription() != nullptr) reward.Apply(user);
}

// No result at all counts as a failure, just like one carrying an error; the handlers that ask
// this then return before changing anything.
bool ChestAnswerSucceeded(const ServerResultNode* result) { return result != nullptr && !result->HasError(); }

}  // namespace

ChestManager::ChestManager(IMainController& mainController, IChestService* chestService, IGameDateTime* gameDateTime,
                           AdManager* adManager)
    : mainController_(&mainController), chestService_(chestService), gameDateTime_(gameDateTime), adManager_(adManager) {
    if (DescriptionDatabase::HasInstance()) {
        DescriptionDatabase& db = DescriptionDatabase::instance();
        // Both tables are keyed by the source chest's id, so a chest leads to its upgrade or
        // reroll in one lookup. Descriptions without a source have no key and are left out, and
        // emplace does not overwrite an entry already there. The values point into the database,
        // which must outlive this manager.
        for (UpgradeQueuedChestItemDescription& each : db.FindDescriptions<UpgradeQueuedChestItemDescription>())
            if (each.sourceQueuedChestItem != nullptr)
                upgradableChestDescriptions_.emplace(each.sourceQueuedChestItem->id, &each);
        for (RerollChestItemDescription& each : db.FindDescriptions<RerollChestItemDescription>())
            if (each.sourceChestItem != nullptr) rerollableChestDescriptions_.emplace(each.sourceChestItem->id, &each);
    }
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

ChestManager::~ChestManager() = default;

void ChestManager::Destroy() {
    journal_.Destroyed();
    // An answer may still arrive between this call and the destructor, because alive_ is not ended
    // here. With user_ null, a handler whose item is gone as well finds no owner to change.
    userReady_.Unsubscribe();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    user_ = nullptr;
}

DateTime ChestManager::Now() const {
    if (gameDateTime_ != nullptr) return gameDateTime_->NowUtc();
    if (GameDateTime::instance != nullptr) return GameDateTime::instance->NowUtc();
    return DateTime::UtcNow();
}

bool ChestManager::IsCapReached(const VideoAdItemDescription& description) const {
    // With no callback installed the cap counts as not reached. The answer is passed to GetCosts
    // when an upgrade or a reroll is paid for.
    return isCapReached_ && isCapReached_(description);
}

const UpgradeQueuedChestItemDescription* ChestManager::FindUpgradeDescription(const QueuedChestItem& chest) const {
    auto found = upgradableChestDescriptions_.find(chest.id());
    return found != upgradableChestDescriptions_.end() ? found->second : nullptr;
}

const RerollChestItemDescription* ChestManager::FindRerollDescription(const ChestItemDescription* chest) const {
    // Null is accepted so that callers can pass on a chest's description without testing it.
    if (chest == nullptr) return nullptr;
    auto found = rerollableChestDescriptions_.find(chest->id);
    return found != rerollableChestDescriptions_.end() ? found->second : nullptr;
}

// ---------------------------------------------------------------- conversions

std::vector<ResourceReward> ChestManager::ConvertToResourceRewardList(
    const std::vector<std::unique_ptr<ResourceRewardNode>>* resourceRewardNodes) {
    std::vector<ResourceReward> out;
    if (resourceRewardNodes == nullptr) return out;
    for (const auto& node : *resourceRewardNodes) {
        if (!node) continue;
        // An id without a description is logged and dropped while the others still count: three
        // nodes with one unknown id give two rewards. The result can therefore be shorter than the
        // list that was sent.
        const ItemDescription* item = FindItemDescription(node->id);
        if (item == nullptr) {
            CrashlyticsLogger::Log("[ChestManager.ConvertToResourceRewardList] no item description " +
                                   std::to_string(node->id) + "; reward of " + std::to_string(node->count) +
                                   " skipped");
            continue;
        }
        out.emplace_back(item, node->count);
    }
    return out;
}

std::vector<CardRarityType> ChestManager::ConvertToCardRarityTypeList(const std::vector<int32_t>* convertedRarityTypes) {
    std::vector<CardRarityType> out;
    // Values are cast one for one, keeping the order and number in which they came; an absent list
    // gives an empty one.
    if (convertedRarityTypes != nullptr)
        for (int32_t rarity : *convertedRarityTypes) out.push_back(static_cast<CardRarityType>(rarity));
    return out;
}

// ---------------------------------------------------------------- events

void ChestManager::PublishOpenChestMessage(const ChestItemDescription* chest, ChestOpenMethod method) {
    auto message = std::make_shared<ChestOpenMessage>(chest, method);
    // The board is progressed directly with the same message before it is published, so listeners
    // already find the tasks moved on. Without a user only the publishing takes place.
    if (user_ != nullptr)
        if (TaskBoardItem* board = user_->taskBoardItem()) board->TryProgressTasks(*message, Now());
    GameEventMessenger::PublishMessage(message);
}

void ChestManager::SendChestEvent(const char* name, const ChestItemDescription* chest, const CostList* costs,
                                  const ChestOpenMethod* method, const std::vector<ResourceReward>* rewards) {
    NamedAnalyticsEvent event{name, {}};
    // The event's name is sent a second time as rewardName. An optional argument passed as null
    // leaves its field out of the event.
    event.Add("rewardName", name);
    event.Add("chestType", ChestName(chest));
    if (costs != nullptr && !costs->empty()) {
        // Each cost becomes name:count followed by a semicolon, so 50 of a resource named Gold
        // gives Gold:50; and a cost without a description keeps its count but has a blank name.
        std::ostringstream spent;
        for (const ResourceCostDescription& cost : *costs)
            spent << (cost.resourceItemDescription != nullptr ? cost.resourceItemDescription->name : std::string())
                  << ":" << cost.count << ";";
        event.Add("spentProducts", spent.str());
    }
    if (method != nullptr) event.Add("openMethod", ChestOpenMethodName(*method));
    // An empty reward list is still sent, as an empty string, whereas an empty cost list is left
    // out above.
    if (rewards != nullptr) {
        std::ostringstream received;
        for (const ResourceReward& reward : *rewards)
            received << (reward.resourceItemDescription() != nullptr ? reward.resourceItemDescription()->name
                                                                     : std::string())
                     << ":" << reward.count << ";";
        event.Add("receivedProducts", received.str());
    }
    AnalyticsUtils::SendEvent(std::move(event));
}

// ---------------------------------------------------------------- opening

bool ChestManager::IsRerollable(const ChestItem* chest) const {
    return chest != nullptr && FindRerollDescription(chest->chestItemDescription()) != nullptr;
}

std::shared_ptr<IRequest> ChestManager::Open(ChestItem& chest, ChestOpenMethod method, const CostList* skipCosts,
                                             RewardsCallback callback) {
    // skipCosts is not passed on for a rerollable chest: nothing is granted or reported as spent
    // yet, and Collect and the reroll methods take the costs themselves for their own report.
    if (IsRerollable(&chest)) return OpenRerollableChest(chest, method, std::move(callback));
    return OpenChest(chest, method, skipCosts, std::move(callback));
}

std::shared_ptr<IRequest> ChestManager::OpenChest(ChestItem& chest, ChestOpenMethod method, const CostList* skipCosts,
                                                  RewardsCallback callback) {
    // Without a service the request cannot be made: null is returned and the callback is not
    // called.
    if (chestService_ == nullptr) return nullptr;
    const ChestItemDescription* description = chest.chestItemDescription();
    // Copied because the handler runs later, when the caller's list may no longer exist.
    const CostList skip = skipCosts != nullptr ? *skipCosts : CostList{};
    // The request can outlive the manager. The handler tests this token before it touches a
    // member, since the captured this pointer would otherwise dangle.
    std::weak_ptr<bool> alive = alive_;
    // A dropped caller silences only its callback. The chest has been opened on the server by
    // then, so the rewards, the removal and the events must still go through.
    auto caller = std::make_shared<ChestRequest::Caller>();
    return ChestRequest::Wrap(chestService_->OpenChest(
        chest, [this, alive, handle = ChestItemHandle(chest), description, method, skip,
                caller, callback = std::move(callback)](OpenChestValidationResultNode* result) {
            if (alive.expired() || !ChestAnswerSucceeded(result)) return;
            // A list absent from the answer is passed as null, which both converters turn into an
            // empty list.
            const std::vector<ResourceReward> rewards =
                ConvertToResourceRewardList(result->rewards ? &*result->rewards : nullptr);
            const std::vector<CardRarityType> rarities =
                ConvertToCardRarityTypeList(result->convertedRarityTypes ? &*result->convertedRarityTypes : nullptr);
            PublishOpenChestMessage(description, method);
            // The lock keeps the item alive to the end of the handler, even after its removal from
            // the owner. If the chest has already gone, the rewards go to the current user and
            // there is nothing to remove.
            std::shared_ptr<BaseItem> item = handle.lock();
            LocalUser* owner = item != nullptr && item->owner != nullptr ? item->owner : user_;
            if (owner != nullptr) {
                ApplyChestRewards(rewards, *owner);
                if (item != nullptr) owner->TryRemoveItem(item.get());
            }
            OpenChestEvent.Invoke(ChestName(description));
            SendChestEvent("chestOpen", description, &skip, &method, &rewards);
            if (callback && !caller->dropped) callback(rewards, rarities);
        }), caller);
}

std::shared_ptr<IRequest> ChestManager::OpenRerollableChest(ChestItem& chest, ChestOpenMethod method,
                                                            RewardsCallback callback) {
    if (chestService_ == nullptr) return nullptr;
    const ChestItemDescription* description = chest.chestItemDescription();
    std::weak_ptr<bool> alive = alive_;
    auto caller = std::make_shared<ChestRequest::Caller>();
    return ChestRequest::Wrap(chestService_->OpenRerollableChest(
        chest, [this, alive, handle = ChestItemHandle(chest), description, method,
                caller, callback = std::move(callback)](OpenRerollableChestValidationResultNode* result) {
            if (alive.expired() || !ChestAnswerSucceeded(result)) return;
            const std::vector<ResourceReward> rewards =
                ConvertToResourceRewardList(result->rewards ? &*result->rewards : nullptr);
            const std::vector<CardRarityType> rarities =
                ConvertToCardRarityTypeList(result->convertedRarityTypes ? &*result->convertedRarityTypes : nullptr);
            std::shared_ptr<BaseItem> item = handle.lock();
            LocalUser* owner = item != nullptr && item->owner != nullptr ? item->owner : user_;
            const auto* pendingDescription =
                DescriptionDatabase::HasInstance()
                    ? DescriptionDatabase::instance().FindDescription<PendingChestRewardsItemDescription>()
                    : nullptr;
            // The drawn rewards are only stored here, not applied: collecting the new item grants
            // them, and a reroll grants others in their place. As one of the user's items it can
            // also be found later by TryGrantPendingChestRewardItems.
            if (owner != nullptr && pendingDescription != nullptr) {
                const std::vector<BaseItem*> added = owner->AddItem(*pendingDescription, 1);
                if (auto* pending = added.empty() ? nullptr : dynamic_cast<PendingChestRewardsItem*>(added.front())) {
                    // The chest itself is removed below, so its description is kept here for the
                    // later events, the reroll lookup and showing the chest again.
                    pending->chestItemDescription = description;
                    pending->rewards = rewards;
                    pending->cardRarityTypes = rarities;
                }
            }
            PublishOpenChestMessage(description, method);
            // The chest goes only after the pending item has been dealt with. No chestOpen event
            // is sent on this path yet; CollectPendingChestRewards sends it once the rewards are
            // really granted.
            if (owner != nullptr && item != nullptr) owner->TryRemoveItem(item.get());
            if (callback && !caller->dropped) callback(rewards, rarities);
        }), caller);
}

std::shared_ptr<IRequest> ChestManager::Collect(ChestItem& chest, ChestOpenMethod method, const CostList* skipCosts,
                                                PendingChestRewardsItem* pending, std::function<void()> callback) {
    // For a chest without a reroll, OpenChest has granted the rewards already, so collecting is no
    // more than the callback, run before this method returns. Null is then the normal result and
    // not a sign of failure.
    if (IsRerollable(&chest) && pending != nullptr)
        return CollectPendingChestRewards(*pending, method, skipCosts, std::move(callback));
    if (callback) callback();
    return nullptr;
}

std::shared_ptr<IRequest> ChestManager::CollectPendingChestRewards(PendingChestRewardsItem& pending,
                                                                   ChestOpenMethod method, const CostList* skipCosts,
                                                                   std::function<void()> callback) {
    if (chestService_ == nullptr) return nullptr;
    const CostList skip = skipCosts != nullptr ? *skipCosts : CostList{};
    std::weak_ptr<bool> alive = alive_;
    auto caller = std::make_shared<ChestRequest::Caller>();
    return ChestRequest::Wrap(chestService_->CollectPendingChestRewards(
        [this, alive, handle = ChestItemHandle(pending), method, skip,
         caller, callback = std::move(callback)](CollectPendingChestRewardsValidationResultNode* result) {
            if (alive.expired() || !ChestAnswerSucceeded(result)) return;
            // Holding the item here keeps it valid through TryRemoveItem below. When it has
            // already gone, the handler ends without grant, event or callback, which stops a
            // second answer for the same item from granting twice.
            std::shared_ptr<BaseItem> kept = handle.lock();
            // An unchecked cast is enough because the handle was taken from a
            // PendingChestRewardsItem, and null stays null.
            auto* item = static_cast<PendingChestRewardsItem*>(kept.get());
            if (item == nullptr) return;  // granted already
            // The stored rewards, drawn when the chest was opened, are what is granted.
            const std::vector<ResourceReward> rewards = item->rewards;
            const ChestItemDescription* description = item->chestItemDescription;
            if (LocalUser* owner = item->owner) {
                ApplyChestRewards(rewards, *owner);
                owner->TryRemoveItem(item);
            }
            OpenChestEvent.Invoke(ChestName(description));
            SendChestEvent("chestOpen", description, &skip, &method, &rewards);
            if (callback && !caller->dropped) callback();
        }), caller);
}

bool ChestManager::TryReroll(const ChestItem& chest, const std::function<void(RerollChestItem*)>& callback) {
    const RerollChestItemDescription* reroll = FindRerollDescription(chest.chestItemDescription());
    if (reroll == nullptr || user_ == nullptr) return false;
    // This only looks up or creates the user's item for the offer; nothing is sent or paid. The
    // callback receives null if the item found is of another type, and the method still returns
    // true.
    auto* item = dynamic_cast<RerollChestItem*>(user_->FindOrCreateItem(*reroll));
    if (callback) callback(item);
    return true;
}

// Common end of both reroll requests: it reports the reroll, grants the new rewards, removes the
// pending item and hands the chest back for showing. The rewards stored in the pending item are
// not applied and vanish with it. deducted is only reported here, so the caller must have taken
// the price beforehand.
void ChestManager::ProcessPendingChestRewardsResponse(const std::weak_ptr<BaseItem>& pendingHandle,
                                                      const ChestItemDescription* chestDescription,
                                                      const std::vector<std::unique_ptr<ResourceRewardNode>>* rewardNodes,
                                                      const std::vector<int32_t>* rarityValues, const CostList& deducted,
                                                      ChestOpenMethod method, const RerollCallback& callback) {
    const std::vector<ResourceReward> rewards = ConvertToResourceRewardList(rewardNodes);
    const std::vector<CardRarityType> rarities = ConvertToCardRarityTypeList(rarityValues);
    SendChestEvent("chestReRoll", chestDescription, &deducted, &method, &rewards);
    std::shared_ptr<BaseItem> pending = pendingHandle.lock();
    // A pending item that has gone does not stop the grant, unlike in CollectPendingChestRewards:
    // the new rewards then go to the current user.
    LocalUser* owner = pending != nullptr && pending->owner != nullptr ? pending->owner : user_;
    if (owner != nullptr) {
        ApplyChestRewards(rewards, *owner);
        if (pending != nullptr) owner->TryRemoveItem(pending.get());
    }
    // Not the user's: it only lets the reveal screen show the chest again.
    std::shared_ptr<BaseItem> shown = chestDescription != nullptr ? chestDescription->CreateItem() : nullptr;
    // shown owns the chest only until this function returns, so the callback must not keep the
    // pointer. It receives null when there was no chest description.
    if (callback) callback(dynamic_cast<ChestItem*>(shown.get()), rewards, rarities);
}

// The handler never reads inFlight; holding it is the point, because the mark lasts as long as the
// handler does and keeps TryGrantPendingChestRewardItems away from this item. The chest
// description is captured up front, as the pending item may be gone when the answer comes. After a
// failed answer the stored rewards are untouched and can still be collected.
std::shared_ptr<IRequest> ChestManager::RerollPendingChestRewards(PendingChestRewardsItem& pending,
                                                                  ChestOpenMethod method, const CostList* skipCosts,
                                                                  RerollCallback callback) {
    if (chestService_ == nullptr) return nullptr;
    const CostList skip = skipCosts != nullptr ? *skipCosts : CostList{};
    std::weak_ptr<bool> alive = alive_;
    auto caller = std::make_shared<ChestRequest::Caller>();
    return ChestRequest::Wrap(chestService_->RerollPendingChestRewards(
        [this, alive, handle = ChestItemHandle(pending), chest = pending.chestItemDescription, method, skip,
         caller, inFlight = MarkRerollInFlight(pending), callback = std::move(callback)](RerollPendingChestRewardsValidationResultNode* result) {
            if (alive.expired() || !ChestAnswerSucceeded(result)) return;
            ProcessPendingChestRewardsResponse(handle, chest, result->rewards ? &*result->rewards : nullptr,
                                               result->convertedRarityTypes ? &*result->convertedRarityTypes : nullptr,
                                               skip, method, caller->dropped ? RerollCallback() : callback);
        }), caller);
}

std::shared_ptr<IRequest> ChestManager::BuyRerollPendingChestRewards(PendingChestRewardsItem& pending,
                                                                     ChestOpenMethod method, const CostList* skipCosts,
                                                                     RerollCallback callback) {
    if (chestService_ == nullptr) return nullptr;
    const CostList skip = skipCosts != nullptr ? *skipCosts : CostList{};
    std::weak_ptr<bool> alive = alive_;
    auto caller = std::make_shared<ChestRequest::Caller>();
    return ChestRequest::Wrap(chestService_->BuyRerollPendingChestRewards(
        [this, alive, handle = ChestItemHandle(pending), chest = pending.chestItemDescription, method, skip,
         caller, inFlight = MarkRerollInFlight(pending), callback = std::move(callback)](BuyRerollPendingChestRewardsValidationResultNode* result) {
            if (alive.expired() || !ChestAnswerSucceeded(result)) return;
            // Holds what is reported as spent: first the reroll price taken here, then the skip
            // costs, which are added without being charged. With a reroll price of 20 and a skip
            // cost of 5, this handler takes 20 and reports both entries.
            CostList deducted;
            if (const RerollChestItemDescription* reroll = FindRerollDescription(chest); reroll != nullptr) {
                // The price is taken before ProcessPendingChestRewardsResponse applies the
                // rewards, so it is paid from what the user already had and not from what the
                // reroll brings.
                std::shared_ptr<BaseItem> pendingItem = handle.lock();
                LocalUser* owner = pendingItem != nullptr && pendingItem->owner != nullptr ? pendingItem->owner : user_;
                // A price no longer affordable takes nothing; the reroll still applies.
                if (owner != nullptr) reroll->GetCosts(IsCapReached(*reroll)).TryDeduct(*owner, deducted);
            }
            deducted.insert(deducted.end(), skip.begin(), skip.end());
            ProcessPendingChestRewardsResponse(handle, chest, result->rewards ? &*result->rewards : nullptr,
                                               result->convertedRarityTypes ? &*result->convertedRarityTypes : nullptr,
                                               deducted, method, caller->dropped ? RerollCallback() : callback);
        }), caller);
}

void ChestManager::TryGrantPendingChestRewardItems() {
    if (user_ == nullptr) return;
    // Collected first: each request's answer changes the list being walked.
    std::vector<PendingChestRewardsItem*> pending;
    for (const auto& owned : user_->items())
        if (auto* item = dynamic_cast<PendingChestRewardsItem*>(owned.get())) pending.push_back(item);
    // An item with a reroll under way is left alone: collecting it would grant the stored rewards
    // while the reroll's answer grants the new ones too. Unknown is passed because
    // OpenRerollableChest does not write the opening method into the pending item.
    for (PendingChestRewardsItem* item : pending)
        if (!IsRerollInFlight(*item)) CollectPendingChestRewards(*item, ChestOpenMethod::Unknown, nullptr, nullptr);
}

std::shared_ptr<void> ChestManager::MarkRerollInFlight(const PendingChestRewardsItem& pending) {
    // The list sees the token only weakly and the returned pointer owns it, so the mark ends by
    // itself when the request's handler is destroyed, whether it succeeded, failed or never ran.
    // No path has to clear it, and the char's value means nothing.
    auto token = std::make_shared<char>(0);
    rerollsInFlight_.push_back({ChestItemHandle(pending), token});
    return token;
}

bool ChestManager::IsRerollInFlight(const PendingChestRewardsItem& pending) {
    // Ended marks are removed only here, so the list may hold stale entries between two checks.
    std::erase_if(rerollsInFlight_, [](const RerollInFlight& r) { return r.token.expired() || r.pending.expired(); });
    for (const RerollInFlight& r : rerollsInFlight_)
        if (r.pending.lock().get() == &pending) return true;
    return false;
}

// ---------------------------------------------------------------- queued chests

ChestItem* ChestManager::OpenQueued(QueuedChestItem& chest, DateTime now) {
    // A one-off chest leaves its owner here; it stays alive until it has been reported.
    const std::shared_ptr<BaseItem> keepAlive = ChestItemHandle(chest).lock();
    // keepAlive ends with this function, so callers that use the chest afterwards hold a handle of
    // their own.
    return chest.Open(now);
}

bool ChestManager::TryOpen(QueuedChestItem& chest, const std::function<void(ChestItem*, ChestOpenMethod)>& callback) {
    // One clock reading serves both CanOpen and the opening, so a chest found ready is opened at
    // that same instant.
    const DateTime now = Now();
    if (!chest.CanOpen(now)) return false;
    const std::shared_ptr<BaseItem> keepAlive = ChestItemHandle(chest).lock();
    ChestItem* opened = OpenQueued(chest, now);
    // The service is told after the local opening, and nothing here waits for its answer. The
    // chest may have left its owner by now, so the reference is good only because keepAlive holds
    // it.
    if (chestService_ != nullptr) chestService_->OpenQueuedChest(chest, opened);
    if (callback) callback(opened, ChestOpenMethod::Time);
    return true;
}

bool ChestManager::TryBuySkipToOpen(QueuedChestItem& chest,
                                    const std::function<void(ChestItem*, ChestOpenMethod, const CostList&)>& callback) {
    const DateTime now = Now();
    CostList deducted;
    // Payment comes first, inside TryBuySkipToOpen, and deducted carries what was spent to the
    // callback, in the form the opening methods take as skipCosts. On false the chest is not
    // opened and the service hears nothing.
    if (!chest.TryBuySkipToOpen(now, deducted)) return false;
    const std::shared_ptr<BaseItem> keepAlive = ChestItemHandle(chest).lock();
    ChestItem* opened = OpenQueued(chest, now);
    if (chestService_ != nullptr) chestService_->BuySkipToOpenQueuedChest(chest, opened);
    if (callback) callback(opened, ChestOpenMethod::Gems, deducted);
    return true;
}

bool ChestManager::TryStart(QueuedChestItem& chest) {
    const DateTime now = Now();
    if (!chest.CanStart(now)) return false;
    // The service receives the chest as it was before Restart, whereas TryOpen and TryQueue report
    // theirs after the change.
    if (chestService_ != nullptr) chestService_->StartQueuedChest(chest);
    chest.Restart(now);
    return true;
}

bool ChestManager::TryQueue(QueuedChestItem& chest) {
    // The chest decides and changes its state in one call, so the service hears only of a queueing
    // that took place.
    if (!chest.TryQueue()) return false;
    if (chestService_ != nullptr) chestService_->QueueChest(chest);
    return true;
}

UpgradeQueuedChestItem* ChestManager::FindOrCreateUpgradeItem(const UpgradeQueuedChestItemDescription& description) {
    // Null without a user, and also when the item found is of another type; callers have to test
    // for both.
    return user_ != nullptr ? dynamic_cast<UpgradeQueuedChestItem*>(user_->FindOrCreateItem(description)) : nullptr;
}

// Decides whether an upgrade is offered and upgrades nothing itself. The offer is refused while
// the upgrade item's resetAppointment is active, and a chance of 0 refuses without a draw. The
// item's Start is left to ProcessUpgradeResponse and DeclineUpgrade, so an offer that is neither
// accepted nor declined does not start it.
bool ChestManager::TryUpgrade(QueuedChestItem& chest,
                              const std::function<void(QueuedChestItem*, UpgradeQueuedChestItem*)>& callback) {
    const UpgradeQueuedChestItemDescription* upgrade = FindUpgradeDescription(chest);
    if (upgrade == nullptr) return false;
    UpgradeQueuedChestItem* item = FindOrCreateUpgradeItem(*upgrade);
    if (item == nullptr || item->resetAppointment.IsActive(Now())) return false;
    // A new draw on every call.
    if (!(upgrade->chance > 0.0f && RandomUtils::RandomChance(upgrade->chance))) return false;
    if (callback) callback(&chest, item);
    return true;
}

void ChestManager::ProcessUpgradeResponse(const std::weak_ptr<BaseItem>& chestHandle,
                                          const UpgradeQueuedChestItemDescription& upgrade, const CostList& deducted) {
    // The chest may have gone while the request ran. The event then has an empty chestType, the
    // upgrade item is still started, and only the change of description is skipped.
    std::shared_ptr<BaseItem> kept = chestHandle.lock();
    auto* chest = static_cast<QueuedChestItem*>(kept.get());
    // Sent before the description is replaced below, so chestType names the chest that was
    // upgraded and not what it became.
    SendChestEvent("chestUpgrade", chest != nullptr ? chest->chestItemDescription() : nullptr, &deducted, nullptr,
                   nullptr);
    // Upgrade raises this too, with an empty list, so listeners must cope with nothing having been
    // spent.
    SpendCurrencyEvent.Invoke(deducted);
    if (UpgradeQueuedChestItem* item = FindOrCreateUpgradeItem(upgrade)) item->Start(Now());
    // Keeps its slot; the target's timer has not started.
    if (chest != nullptr && upgrade.targetQueuedChestItem != nullptr)
        chest->CopyItemDescriptionUpgrade(*upgrade.targetQueuedChestItem);
}

std::shared_ptr<IRequest> ChestManager::Upgrade(QueuedChestItem& chest, std::function<void(QueuedChestItem*)> callback) {
    const UpgradeQueuedChestItemDescription* upgrade = FindUpgradeDescription(chest);
    if (upgrade == nullptr || chestService_ == nullptr) return nullptr;
    UpgradeQueuedChestItem* item = FindOrCreateUpgradeItem(*upgrade);
    std::weak_ptr<bool> alive = alive_;
    auto caller = std::make_shared<ChestRequest::Caller>();
    return ChestRequest::Wrap(chestService_->UpgradeChest(item, chest, [this, alive, handle = ChestItemHandle(chest), upgrade,
                                                     caller, callback = std::move(callback)] {
        // The handler is given no result to examine: being called is itself the go-ahead, and only
        // the manager's life is checked.
        if (alive.expired()) return;
        ProcessUpgradeResponse(handle, *upgrade, {});
        // The locked temporary lives until the callback returns, which keeps the chest valid for
        // the length of the call. A chest that has gone reaches the callback as null.
        if (callback && !caller->dropped) callback(static_cast<QueuedChestItem*>(handle.lock().get()));
    }), caller);
}

std::shared_ptr<IRequest> ChestManager::BuyUpgrade(QueuedChestItem& chest,
                                                   std::function<void(QueuedChestItem*, const CostList&)> callback) {
    const UpgradeQueuedChestItemDescription* upgrade = FindUpgradeDescription(chest);
    if (upgrade == nullptr || chestService_ == nullptr) return nullptr;
    UpgradeQueuedChestItem* item = FindOrCreateUpgradeItem(*upgrade);
    std::weak_ptr<bool> alive = alive_;
    auto caller = std::make_shared<ChestRequest::Caller>();
    return ChestRequest::Wrap(chestService_->BuyUpgradeChest(item, chest, [this, alive, handle = ChestItemHandle(chest), upgrade,
                                                        caller, callback = std::move(callback)] {
        if (alive.expired()) return;
        // The price is taken when the answer arrives, not when the request is sent, and before
        // ProcessUpgradeResponse, which reports this list to analytics and to the
        // SpendCurrencyEvent listeners.
        CostList deducted;
        // A price no longer affordable takes nothing; the upgrade still applies.
        if (user_ != nullptr) upgrade->GetCosts(IsCapReached(*upgrade)).TryDeduct(*user_, deducted);
        ProcessUpgradeResponse(handle, *upgrade, deducted);
        if (callback && !caller->dropped) callback(static_cast<QueuedChestItem*>(handle.lock().get()), deducted);
    }), caller);
}

void ChestManager::DeclineUpgrade(QueuedChestItem& chest) {
    const UpgradeQueuedChestItemDescription* upgrade = FindUpgradeDescription(chest);
    if (upgrade == nullptr) return;
    // Declining starts the upgrade item just as an accepted upgrade does, and it does so even when
    // there is no service to tell.
    if (UpgradeQueuedChestItem* item = FindOrCreateUpgradeItem(*upgrade)) item->Start(Now());
    if (chestService_ != nullptr) chestService_->DeclineUpgradeChest(FindOrCreateUpgradeItem(*upgrade), chest);
}

}  // namespace brenmoor

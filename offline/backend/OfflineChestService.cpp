/*
 * Draws chest contents and applies chest and queue actions to the offline user record. An action
 * changes the record and flushes it before it returns; where there is a request, only the answer
 * waits. A normal chest is granted on opening, while a rerollable one leaves its contents on the
 * record as a pending item, which is later either collected or replaced by a new draw that is
 * granted at once. Cards that cannot be given are turned into currency and reported by rarity.
 * Paid actions deduct their price first and leave the record as it was when that fails.
 */
#include "offline/backend/OfflineChestService.h"

#include <algorithm>

#include "backend/offline/OfflineRequest.h"
#include "core/time/IGameDateTime.h"
#include "core/utils/RandomUtils.h"
#include "data/costs/Appointment.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BaseItem.h"
#include "data/items/Chests.h"
#include "data/items/ItemDescription.h"
#include "data/items/QueuedChests.h"
#include "data/items/RewardNodes.h"
#include "data/items/Rewards.h"
#include "data/items/TaskBoard.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "data/saves/SaveNodeExtensions.h"
#include "data/utils/RewardsUtils.h"
#include "engine/Log.h"
#include "meta/progression/TaskDescriptions.h"
#include "offline/backend/OfflineUserService.h"

namespace brenmoor {

namespace {

// Delays the answer only. The closures passed in own their results and do not refer to the
// service, so they can still run after it is gone.
template <class F>
std::shared_ptr<IRequest> Answer(F&& answer) {
    return OfflineRequest::Create(OfflineChestService::kMinDelay, OfflineChestService::kMaxDelay,
                                  std::forward<F>(answer));
}

std::unique_ptr<ResourceRewardNode> ResourceNode(int32_t id, int32_t count) {
    auto node = std::make_unique<ResourceRewardNode>();
    node->id = id;
    node->count = count;
    return node;
}

// Adds in 64 bits and clamps, so large counts stop at the limit instead of wrapping: 2147483647 +
// 5 stays 2147483647.
int32_t AddSaturating(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
}


// The drawn contents wait on the record as the pending rewards, as they do on the client.
template <class Result>
void KeepAsPending(const Result& result, PendingChestRewardsItemNode& pending) {
    pending.rewards.emplace();
    // Dereferences the optional list, so FillResult must have run on the result first.
    for (const auto& reward : *result.rewards) {
        auto p = std::make_unique<PendingResourceRewardNode>();
        p->count = reward->count;
        p->description = std::make_unique<ItemComponentNode>();
        p->description->id = reward->id;
        pending.rewards->push_back(std::move(p));
    }
    // The rarities are kept next to the rewards, so the pending item still tells which cards were
    // paid in currency.
    pending.cardRarityTypes = result.convertedRarityTypes;
}

}  // namespace

OfflineChestService::OfflineChestService(OfflineUserService* offlineUserService, Settings settings)
    : offlineUserService_(offlineUserService), settings_(std::move(settings)) {}

// Null when there is no service or no loaded record; the methods that change the record check this
// before anything else.
LocalUserNode* OfflineChestService::user() const {
    return offlineUserService_ != nullptr ? offlineUserService_->localUserNode() : nullptr;
}
// Has no null check of its own: call it only after user() has returned a record, which proves that
// the service pointer is set.
IdPoolInt32& OfflineChestService::uidPool() const { return offlineUserService_->uidPool(); }
DateTime OfflineChestService::Now() const {
    return settings_.gameDateTime != nullptr ? settings_.gameDateTime->NowUtc() : DateTime::UtcNow();
}
void OfflineChestService::Flush() {
    if (offlineUserService_ != nullptr) offlineUserService_->Flush();
}

// ---- contents ----

std::vector<std::pair<CardRarityType, int32_t>> OfflineChestService::PickNextDropRarityCounts(
    const ChestItemDescription& chest) {
    // A list of pairs rather than a map: rarities stay in the order in which they first came up,
    // and CreateChestRewards gives out the cards in that order.
    std::vector<std::pair<CardRarityType, int32_t>> counts;
    auto add = [&counts](CardRarityType rarity) {
        for (auto& entry : counts)
            if (entry.first == rarity) {
                ++entry.second;
                return;
            }
        counts.emplace_back(rarity, 1);
    };
    // A negative pick counts as no cards at all.
    int32_t cards = std::max(0, RandomUtils::PickRandomWeightEntry(chest.dropCountWeights));
    ChestDropGuaranteeItemNode* guarantee = nullptr;
    LocalUserNode* record = user();
    if (chest.dropGuarantee != nullptr && record != nullptr) {
        // The countdown is an item on the user record, so it carries on from one chest to the
        // next.
        guarantee =
            LocalUserNodeExtensions::FindOrCreateItem<ChestDropGuaranteeItemNode>(*record, *chest.dropGuarantee, uidPool());
        if (guarantee != nullptr) {
            // A counter at 0 or below is filled up before this chest is counted. With a guarantee
            // of 10, the first chest leaves 9, and the tenth in a row without that rarity reaches
            // 0 and receives the card.
            if (guarantee->count <= 0) guarantee->count = chest.dropGuarantee->count;
            --guarantee->count;
            if (guarantee->count <= 0) {
                add(chest.dropGuarantee->rarity);
                // The guaranteed card takes the place of one random card, so 5 cards become 1
                // guaranteed and 4 random. If no cards were drawn, the count falls to -1, the loop
                // below does not run and the guaranteed card is still given.
                --cards;
            }
        }
    }
    for (int32_t i = 0; i < cards; ++i) {
        const int32_t rarity = RandomUtils::PickRandomWeightEntry(chest.dropRarityWeights);
        // A negative pick stands for no rarity and adds nothing, so the chest can hold fewer cards
        // than were drawn.
        if (rarity >= 0) add(static_cast<CardRarityType>(rarity));
    }
    // Getting the rarity restarts the countdown whether it came from the guarantee or by chance,
    // so a lucky draw also puts off the next guaranteed card.
    if (guarantee != nullptr)
        for (const auto& entry : counts)
            if (entry.first == chest.dropGuarantee->rarity) guarantee->count = chest.dropGuarantee->count;
    return counts;
}

// Fills two lists: what the chest gives, and the rarity of each card that became currency. It
// grants nothing itself but does move the guarantee countdown, so it must run once per draw and
// not as a preview.
void OfflineChestService::CreateChestRewards(const ChestItemDescription& chest,
                                             std::vector<std::unique_ptr<ResourceRewardNode>>& rewards,
                                             std::vector<CardRarityType>& converted) {
    LocalUserNode* record = user();
    if (record == nullptr) return;
    if (!chest.dropCosmetics.empty()) {
        const auto counts = PickNextDropRarityCounts(chest);
        // Fetched once for the whole chest; the loop below narrows the list to one rarity and to
        // the cosmetic types this chest may drop.
        const std::vector<const ItemDescription*> valid = RewardsUtils::GetValidChestCardItems(*record, Now());
        for (const auto& [rarity, count] : counts) {
            std::vector<const ItemDescription*> candidates;
            for (const ItemDescription* item : valid) {
                const auto* card = item->FindComponentDescription<CardComponentDescription>();
                if (card == nullptr || card->rarityType != rarity) continue;
                if (std::find(chest.dropCosmetics.begin(), chest.dropCosmetics.end(), card->cosmeticType) !=
                    chest.dropCosmetics.end())
                    candidates.push_back(item);
            }
            for (int32_t i = 0; i < count; ++i) {
                // Once the candidates of a rarity run out, the remaining cards are converted: 3
                // cards with 2 candidates left give 2 items and 1 converted rarity.
                if (candidates.empty()) {
                    converted.push_back(rarity);
                    continue;
                }
                const int32_t pick = RandomUtils::RangeInt(0, static_cast<int32_t>(candidates.size()));
                rewards.push_back(ResourceNode(candidates[static_cast<size_t>(pick)]->id, 1));
                // A picked card leaves the candidates, so the next draw of this rarity cannot pick
                // it again.
                candidates.erase(candidates.begin() + pick);
            }
        }
    }
    // The chest's own rewards: cards already owned are paid in currency instead.
    std::vector<std::pair<const ItemDescription*, int32_t>> base;
    // Only resource rewards with a description are taken over, because the answer can carry
    // nothing but an id and a count.
    for (const auto& reward : chest.rewards.CreateRewards(*record))
        if (const auto* resource = dynamic_cast<const ResourceReward*>(reward.get());
            resource != nullptr && resource->resourceItemDescription() != nullptr)
            base.emplace_back(resource->resourceItemDescription(), resource->count);
    // Walks backwards because erasing moves the later entries down; going forwards, the entry
    // after an erased one would be skipped. The decrement inside the condition lets the unsigned
    // index stop at 0.
    for (size_t i = base.size(); i-- > 0;) {
        const auto* card = base[i].first->FindComponentDescription<CardComponentDescription>();
        if (card != nullptr && LocalUserNodeExtensions::FindItem(*record, base[i].first->id) != nullptr) {
            converted.push_back(card->rarityType);
            base.erase(base.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (const auto* conversions = DescriptionDatabase::instance().FindDescription<RarityCurrencyConversionsDescription>();
        conversions != nullptr && conversions->currencyItem != nullptr) {
        int32_t sum = 0;
        // Sums both kinds of conversion, the drawn cards without a candidate and the owned cards
        // from the chest's own rewards. If the conversion description is missing, no currency is
        // paid, but the rarities are still reported.
        for (CardRarityType rarity : converted) sum = AddSaturating(sum, conversions->GetCurrencyCount(rarity));
        if (sum > 0) {
            // The chest may already give this currency; the sum then joins that entry instead of
            // forming a second one.
            auto it = std::find_if(base.begin(), base.end(),
                                   [&](const auto& r) { return r.first->id == conversions->currencyItem->id; });
            if (it != base.end())
                it->second = AddSaturating(it->second, sum);
            else
                base.emplace_back(conversions->currencyItem, sum);
        }
    }
    // Joins entries of the same item at the place of the first one: 50 and 30 of one currency
    // become a single 80. The cards drawn above are already in the output list and stay separate.
    std::vector<std::pair<const ItemDescription*, int32_t>> merged;
    for (const auto& reward : base) {
        auto it = std::find_if(merged.begin(), merged.end(),
                               [&](const auto& r) { return r.first->id == reward.first->id; });
        if (it != merged.end())
            it->second = AddSaturating(it->second, reward.second);
        else
            merged.push_back(reward);
    }
    for (const auto& reward : merged) rewards.push_back(ResourceNode(reward.first->id, reward.second));
}

// Both optional lists exist after this call, even when they are empty, so callers may dereference
// them without a check.
template <class T>
void OfflineChestService::FillResult(const ChestItemDescription& chest, T& result) {
    result.rewards.emplace();
    std::vector<CardRarityType> converted;
    CreateChestRewards(chest, *result.rewards, converted);
    result.convertedRarityTypes.emplace();
    for (CardRarityType rarity : converted) result.convertedRarityTypes->push_back(static_cast<int32_t>(rarity));
}

// Counts toward the first slot that holds the open-chest task and then stops looking, so one chest
// adds at most 1.
void OfflineChestService::ProgressOpenChestTask(LocalUserNode& record) {
    const auto* task = DescriptionDatabase::instance().FindDescription<OpenChestTaskDescription>();
    auto* board = LocalUserNodeExtensions::FindItem<TaskBoardItemNode>(record);
    if (task == nullptr || board == nullptr || !board->slots) return;
    for (auto& slot : *board->slots) {
        if (!slot || !slot->task || slot->task->id != task->id) continue;
        // While the slot's appointment is active the chest does not count, and later slots are not
        // tried either.
        if (slot->appointment && AppointmentNodeExtensions::IsActive(*slot->appointment, Now())) return;
        // Capped at the goal: with a goal of 5, a slot at 4 goes to 5 and one at 5 stays there.
        slot->task->count = std::min(AddSaturating(slot->task->count, 1), task->count);
        return;
    }
}

// ---- opening ----

namespace {
// The chest the request names: the backend knows it by its description id only, while the
// device's item may still carry a temporary uid the record never gave; its own uid first.
ChestItemNode* FindChestNode(LocalUserNode& record, int32_t uid, int32_t chestId) {
    // A uid alone is not enough, since a temporary uid from the device can match some other item
    // of the record. The description id must agree as well, and the cast drops items that are not
    // chests.
    if (auto* node = dynamic_cast<ChestItemNode*>(LocalUserNodeExtensions::FindItemByUid(record, uid));
        node != nullptr && node->id == chestId)
        return node;
    // Otherwise the first chest with the same description is taken, as chests of one description
    // give the same kind of contents.
    return LocalUserNodeExtensions::FindItem<ChestItemNode>(record,
                                                            [chestId](const ChestItemNode& n) { return n.id == chestId; });
}
}  // namespace

// The contents are drawn before they are granted, so a card counts as owned only if the player had
// it before this chest. Without a record the result comes back with its lists unset.
std::unique_ptr<OpenChestValidationResultNode> OfflineChestService::OpenChestInternal(int32_t uid,
                                                                                      const ChestItemDescription& chest) {
    auto result = std::make_unique<OpenChestValidationResultNode>();
    LocalUserNode* record = user();
    if (record == nullptr) return result;
    ProgressOpenChestTask(*record);
    FillResult(chest, *result);
    if (ChestItemNode* node = FindChestNode(*record, uid, chest.id)) LocalUserNodeExtensions::RemoveItem(*record, node);
    // Plain pointers for AddRewards; the nodes stay owned by the result, which still has to
    // deliver them with the answer.
    std::vector<const ResourceRewardNode*> granted;
    for (const auto& reward : *result->rewards) granted.push_back(reward.get());
    LocalUserNodeExtensions::AddRewards(*record, granted, uidPool());
    // One flush after both the removal and the grant, so what it writes cannot hold the chest and
    // its contents together.
    Flush();
    return result;
}

std::shared_ptr<IRequest> OfflineChestService::OpenChest(const ChestItem& chestItem,
                                                         Callback<OpenChestValidationResultNode> callback) {
    // Shared so that the closure keeps the result until the answer is given. The chest is already
    // opened at that point, even if the caller drops the request.
    std::shared_ptr<OpenChestValidationResultNode> result;
    if (const ChestItemDescription* chest = chestItem.chestItemDescription())
        result = OpenChestInternal(chestItem.rawUid(), *chest);
    else
        result = std::make_shared<OpenChestValidationResultNode>();
    return Answer([callback = std::move(callback), result] {
        if (callback) callback(result.get());
    });
}

// Like OpenChest, but the contents are not granted here: they wait in a pending item until they
// are collected or rerolled. The chest itself is gone either way, and the task progress is counted
// now.
std::shared_ptr<IRequest> OfflineChestService::OpenRerollableChest(
    const ChestItem& chestItem, Callback<OpenRerollableChestValidationResultNode> callback) {
    auto result = std::make_shared<OpenRerollableChestValidationResultNode>();
    LocalUserNode* record = user();
    const ChestItemDescription* chest = chestItem.chestItemDescription();
    if (record != nullptr && chest != nullptr) {
        ProgressOpenChestTask(*record);
        FillResult(*chest, *result);
        if (ChestItemNode* node = FindChestNode(*record, chestItem.rawUid(), chest->id))
            LocalUserNodeExtensions::RemoveItem(*record, node);
        if (const auto* d = DescriptionDatabase::instance().FindDescription<PendingChestRewardsItemDescription>()) {
            auto pending = std::make_unique<PendingChestRewardsItemNode>();
            pending->id = d->id;
            pending->uid = uidPool().BorrowId();
            // A reroll has no chest item left to look at, so the pending item remembers which
            // description to draw from.
            pending->chestItemDescriptionId = chest->id;
            KeepAsPending(*result, *pending);
            LocalUserNodeExtensions::AddItem(*record, std::move(pending));
        }
        Flush();
    }
    return Answer([callback = std::move(callback), result] {
        if (callback) callback(result.get());
    });
}

std::shared_ptr<IRequest> OfflineChestService::CollectPendingChestRewards(
    Callback<CollectPendingChestRewardsValidationResultNode> callback) {
    if (LocalUserNode* record = user())
        if (auto* pending = LocalUserNodeExtensions::FindItem<PendingChestRewardsItemNode>(*record)) {
            // The rewards become nodes of their own before the pending item is removed, because
            // afterwards its pointer must no longer be used.
            std::vector<std::unique_ptr<ResourceRewardNode>> rewards =
                PendingChestRewardsItemNodeExtensions::GetRewards(pending);
            LocalUserNodeExtensions::RemoveItem(*record, pending);
            std::vector<const ResourceRewardNode*> granted;
            for (const auto& reward : rewards) granted.push_back(reward.get());
            LocalUserNodeExtensions::AddRewards(*record, granted, uidPool());
            Flush();
        }
    // The answer has no contents and looks the same whether or not something was pending. A second
    // collect finds no pending item and grants nothing.
    return Answer([callback = std::move(callback)] {
        CollectPendingChestRewardsValidationResultNode result;
        if (callback) callback(&result);
    });
}

// A reroll draws the chest again and grants the new draw with the answer, as the client grants
// it (the rerolled chest is not collected again); a bought reroll pays its price first.
template <class T>
std::shared_ptr<IRequest> OfflineChestService::Reroll(bool buy, Callback<T> callback) {
    // The pending item and its chest description decide whether there is anything to reroll; if
    // either is missing, the record stays as it is and the answer has empty lists.
    auto result = std::make_shared<T>();
    LocalUserNode* record = user();
    auto* pending = record != nullptr ? LocalUserNodeExtensions::FindItem<PendingChestRewardsItemNode>(*record) : nullptr;
    const auto* chest = pending != nullptr ? dynamic_cast<const ChestItemDescription*>(
                                                 FindItemDescription(pending->chestItemDescriptionId))
                                           : nullptr;
    // Starts as true so that the free reroll, which skips the payment block, goes on to the draw.
    bool paid = true;
    if (chest != nullptr && buy) {
        const auto* reroll = DescriptionDatabase::instance().FindDescription<RerollChestItemDescription>(
            [chest](const RerollChestItemDescription& d) { return d.sourceChestItem == chest; });
        if (reroll != nullptr) {
            // The price can depend on whether rewarded ads are removed for this player; without
            // that setting they count as not removed.
            const bool removed = settings_.rewardedAdsRemoved && settings_.rewardedAdsRemoved(*reroll);
            paid = LocalUserNodeExtensions::DeductCosts(*record, reroll->GetCosts(removed));
            if (!paid) engine::Log::Warning("BuyRerollPendingChestRewards: the reroll cannot be paid", "offline");
        }
    }
    if (chest != nullptr && paid) {
        // A reroll is a full draw and moves the guarantee countdown again, but it does not count
        // as another opened chest for the task.
        FillResult(*chest, *result);
        // The chest pointer stays usable after this because it points to the description and not
        // into the pending item. With the item removed, the old contents can no longer be
        // collected.
        LocalUserNodeExtensions::RemoveItem(*record, pending);
        std::vector<const ResourceRewardNode*> granted;
        for (const auto& reward : *result->rewards) granted.push_back(reward.get());
        LocalUserNodeExtensions::AddRewards(*record, granted, uidPool());
        Flush();
    } else {
        // After a failed payment the pending item is still on the record, so the first contents
        // can still be collected.
        result->rewards.emplace();
        result->convertedRarityTypes.emplace();
    }
    return Answer([callback = std::move(callback), result] {
        if (callback) callback(result.get());
    });
}

std::shared_ptr<IRequest> OfflineChestService::RerollPendingChestRewards(
    Callback<RerollPendingChestRewardsValidationResultNode> callback) {
    return Reroll<RerollPendingChestRewardsValidationResultNode>(false, std::move(callback));
}

std::shared_ptr<IRequest> OfflineChestService::BuyRerollPendingChestRewards(
    Callback<BuyRerollPendingChestRewardsValidationResultNode> callback) {
    return Reroll<BuyRerollPendingChestRewardsValidationResultNode>(true, std::move(callback));
}

// ---- the queue ----

void OfflineChestService::StartQueuedChest(const QueuedChestItem& queuedChestItem) {
    LocalUserNode* record = user();
    const QueuedChestItemDescription* d = queuedChestItem.queuedChestItemDescription();
    if (record == nullptr || d == nullptr) return;
    // Found by description, and created when the record does not have the queued chest yet.
    auto* node = LocalUserNodeExtensions::FindOrCreateItem<QueuedChestItemNode>(*record, *d, uidPool());
    if (node == nullptr) return;
    node->unlockAppointment = std::make_unique<AppointmentNode>();
    // The description counts in seconds, while the appointment runs in milliseconds like its start
    // time: 3600 becomes 3600000.
    node->unlockAppointment->duration = static_cast<float>(d->unlockDuration) * 1000.0f;
    node->unlockAppointment->startTime = Now().ToUnixMilliseconds();
    Flush();
}

// Ends a queue entry and puts the chest it turned into on the record. The two halves are
// independent: a queue entry that is not found does not hold back the chest, and a null chest only
// clears the entry.
void OfflineChestService::ReplaceQueuedChest(const QueuedChestItem& queuedChestItem, const ChestItem* chestItem) {
    LocalUserNode* record = user();
    if (record == nullptr) return;
    if (auto* node =
            dynamic_cast<QueuedChestItemNode*>(LocalUserNodeExtensions::FindItemByUid(*record, queuedChestItem.rawUid()))) {
        const QueuedChestItemDescription* d = queuedChestItem.queuedChestItemDescription();
        // A persisted entry stays in the queue and starts its timer again from now; other entries
        // are used up and removed.
        if (d != nullptr && d->isPersisted) {
            if (!node->unlockAppointment) node->unlockAppointment = std::make_unique<AppointmentNode>();
            node->unlockAppointment->startTime = Now().ToUnixMilliseconds();
        } else {
            LocalUserNodeExtensions::RemoveItem(*record, node);
        }
    }
    if (chestItem != nullptr && chestItem->chestItemDescription() != nullptr) {
        auto chest = std::make_unique<ChestItemNode>();
        chest->id = chestItem->chestItemDescription()->id;
        // A positive uid from the device is kept, so both sides name the chest alike and a later
        // opening finds it by uid; otherwise the record's pool gives one.
        chest->uid = chestItem->rawUid() > 0 ? chestItem->rawUid() : uidPool().BorrowId();
        LocalUserNodeExtensions::AddItem(*record, std::move(chest));
    }
    Flush();
}

void OfflineChestService::OpenQueuedChest(const QueuedChestItem& queuedChestItem, const ChestItem* chestItem) {
    ReplaceQueuedChest(queuedChestItem, chestItem);
}

void OfflineChestService::BuySkipToOpenQueuedChest(const QueuedChestItem& queuedChestItem, const ChestItem* chestItem) {
    LocalUserNode* record = user();
    const QueuedChestItemDescription* d = queuedChestItem.queuedChestItemDescription();
    if (record == nullptr || d == nullptr) return;
    // A queued chest without a price of its own uses the default pricing.
    const AppointmentCostDescription* pricing =
        d->unlockCostDescription != nullptr ? d->unlockCostDescription : AppointmentCostDescription::GetDefault();
    // The price follows from the time left at this moment on the item passed in, not on the
    // record's node. When there is no pricing, or it returns no cost, the skip is free.
    if (pricing != nullptr)
        if (std::optional<CostsDescription> cost = pricing->GetCost(queuedChestItem.unlockAppointment.GetTimeLeft(Now())))
            if (!LocalUserNodeExtensions::DeductCosts(*record, *cost)) {
                engine::Log::Warning("BuySkipToOpenQueuedChest: the skip cannot be paid", "offline");
                // Leaves before the queue is touched, so the chest keeps waiting with its timer
                // unchanged.
                return;
            }
    ReplaceQueuedChest(queuedChestItem, chestItem);
}

void OfflineChestService::QueueChest(const QueuedChestItem& queuedChestItem) {
    LocalUserNode* record = user();
    if (record == nullptr) return;
    // Only the slot changes; the timer of the queued chest goes on as before.
    if (auto* node =
            dynamic_cast<QueuedChestItemNode*>(LocalUserNodeExtensions::FindItemByUid(*record, queuedChestItem.rawUid())))
        node->slotIndex = queuedChestItem.slotIndex;
    Flush();
}

void OfflineChestService::RemoveExcessQueuedChest(const QueuedChestItem& queuedChestItem) {
    LocalUserNode* record = user();
    if (record == nullptr) return;
    if (auto* node =
            dynamic_cast<QueuedChestItemNode*>(LocalUserNodeExtensions::FindItemByUid(*record, queuedChestItem.rawUid())))
        LocalUserNodeExtensions::RemoveItem(*record, node);
    Flush();
}

// Starts the cooldown over with a fresh appointment in milliseconds. It does not flush, so the
// caller has to do that once its own changes are made.
void OfflineChestService::RestartUpgradeCooldown(const BaseItem* upgradeItem) {
    LocalUserNode* record = user();
    const auto* d = upgradeItem != nullptr
                        ? dynamic_cast<const UpgradeQueuedChestItemDescription*>(upgradeItem->itemDescription())
                        : nullptr;
    if (record == nullptr || d == nullptr) return;
    if (auto* node = LocalUserNodeExtensions::FindOrCreateItem<UpgradeQueuedChestItemNode>(*record, *d, uidPool())) {
        node->resetAppointment = std::make_unique<AppointmentNode>();
        node->resetAppointment->duration = static_cast<float>(d->resetDuration) * 1000.0f;
        node->resetAppointment->startTime = Now().ToUnixMilliseconds();
    }
}

// Swaps the queued chest for the upgrade's target. It takes no payment itself; BuyUpgradeChest
// deducts the price and then comes here.
std::shared_ptr<IRequest> OfflineChestService::UpgradeChest(const BaseItem* upgradeItem,
                                                            const QueuedChestItem& queuedChestItem,
                                                            std::function<void()> callback) {
    LocalUserNode* record = user();
    const auto* d = upgradeItem != nullptr
                        ? dynamic_cast<const UpgradeQueuedChestItemDescription*>(upgradeItem->itemDescription())
                        : nullptr;
    if (record != nullptr && d != nullptr) {
        if (auto* node = dynamic_cast<QueuedChestItemNode*>(
                LocalUserNodeExtensions::FindItemByUid(*record, queuedChestItem.rawUid())))
            LocalUserNodeExtensions::RemoveItem(*record, node);
        if (d->targetQueuedChestItem != nullptr) {
            std::vector<ItemNode*> added = LocalUserNodeExtensions::AddItem(*record, *d->targetQueuedChestItem, uidPool(), 1);
            // The new entry takes over the slot of the old one, so the chest keeps its place in
            // the queue. The slot is read from the item passed in, as the old node has already
            // been removed.
            if (!added.empty())
                if (auto* upgraded = dynamic_cast<QueuedChestItemNode*>(added.front()))
                    upgraded->slotIndex = queuedChestItem.slotIndex;
        }
        // Runs before the flush because it leaves the writing to its caller; one flush then covers
        // the swap and the cooldown.
        RestartUpgradeCooldown(upgradeItem);
        Flush();
    }
    return Answer(std::move(callback));
}

// The callback takes no arguments and is answered on failure too, so it cannot tell whether the
// upgrade went through; an unpaid one shows only in the log and in the unchanged record.
std::shared_ptr<IRequest> OfflineChestService::BuyUpgradeChest(const BaseItem* upgradeItem,
                                                               const QueuedChestItem& queuedChestItem,
                                                               std::function<void()> callback) {
    LocalUserNode* record = user();
    const auto* d = upgradeItem != nullptr
                        ? dynamic_cast<const UpgradeQueuedChestItemDescription*>(upgradeItem->itemDescription())
                        : nullptr;
    if (record != nullptr && d != nullptr) {
        const bool removed = settings_.rewardedAdsRemoved && settings_.rewardedAdsRemoved(*d);
        if (!LocalUserNodeExtensions::DeductCosts(*record, d->GetCosts(removed))) {
            engine::Log::Warning("BuyUpgradeChest: the upgrade cannot be paid", "offline");
            return Answer(std::move(callback));
        }
    }
    return UpgradeChest(upgradeItem, queuedChestItem, std::move(callback));
}

// Declining costs the same cooldown as upgrading, while the queued chest stays as it is.
std::shared_ptr<IRequest> OfflineChestService::DeclineUpgradeChest(const BaseItem* upgradeItem,
                                                                   const QueuedChestItem&) {
    RestartUpgradeCooldown(upgradeItem);
    Flush();
    return Answer(std::function<void()>());
}

}  // namespace brenmoor

/*
 * Keeps the record of a match among the user's items, passes its score to the validation service
 * and turns the service's grant answer into items, counters and a summary. RegisterGameScore fills
 * the record, and TryGrantGameRewards checks it, sends the request and hands a good answer to
 * ApplyGameRewards. That method checks the whole answer before it applies a part of it and removes
 * the record last, so the same record is not granted again. A failed answer leaves the record in
 * place, and the save methods carry it in the user's data so that the grant can be tried later.
 */
#include "meta/matchend/GameEquipmentItem.h"

#include <algorithm>
#include <limits>

#include "backend/nodes/ValidationResultNodes.h"
#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IValidationService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/WagerDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BucketRewards.h"
#include "data/items/IChestQueueReports.h"
#include "data/items/PredefinedRewards.h"
#include "data/items/QueuedChests.h"
#include "data/items/RewardNodes.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {

// Adds in int64_t and clamps to the range of T, so a full counter stays at its limit instead of
// wrapping. For a uint32_t total of 4294967290, adding 10 gives 4294967295, not 4. T has to be
// narrower than 64 bits for the sum and the limits to fit.
template <class T>
T AddSaturating(T total, int64_t add) {
    return static_cast<T>(std::clamp<int64_t>(static_cast<int64_t>(total) + add, std::numeric_limits<T>::min(),
                                              std::numeric_limits<T>::max()));
}

// Returns null both for a null description and when the user's item for that description is not a
// TItem, so callers have to check the result.
template <class TItem, class TDescription>
TItem* FindOrCreateByDescription(LocalUser& user, const TDescription* description) {
    if (description == nullptr) return nullptr;
    return dynamic_cast<TItem*>(user.FindOrCreateItem(*description));
}

// A chest whose slot is out of range or already held by another chest would share a slot; it
// waits as an excess chest instead (and takes a free slot when there is one).
void SettleQueuedChest(BaseItem* item) {
    // Other item types, and chests that hold no slot, need no settling and leave here.
    auto* chest = dynamic_cast<QueuedChestItem*>(item);
    if (chest == nullptr || chest->owner == nullptr || !chest->IsQueued()) return;
    const ChestQueueDescription* queue = ChestQueueDescription::Get();
    // Slots count from zero: with a slotCount of 4, index 3 is the last valid one and 4 already
    // clashes. Without a queue description no slot can be valid, so that counts as a clash too.
    bool clash = queue == nullptr || chest->slotIndex >= queue->slotCount;
    if (!clash)
        // A plain walk: clang 14 cannot instantiate the user's range views here.
        for (const auto& item : chest->owner->items())
            if (auto* other = dynamic_cast<QueuedChestItem*>(item.get());
                other != nullptr && other != chest && other->slotIndex == chest->slotIndex)
                clash = true;
    if (!clash) return;
    engine::Log::Warning(engine::Log::Format(
        "[GameEquipmentItem.ApplyGameRewards] chest {0} granted into taken slot {1}; kept as an excess chest",
        chest->id(), chest->slotIndex));
    // The slot is given up before TryQueue so that the chest no longer claims the contested index
    // while a free one is looked for. The report goes out only if it did get a slot; otherwise it
    // stays an excess chest.
    chest->slotIndex = -1;
    if (chest->TryQueue())
        if (IChestQueueReports* reports = IChestQueueReports::current()) reports->QueueChest(*chest);
}

// Adds a granted chest node and returns its count-1 reward, or none when the node names no
// item.
std::shared_ptr<const Reward> AddChest(LocalUser& owner, const QueuedChestItemNode* node) {
    if (node == nullptr) return nullptr;
    BaseItem* item = owner.AddItem(*node);
    if (item == nullptr) return nullptr;
    // Has to follow AddItem, because settling compares the chest with the other items of its
    // owner. The reward is returned whether the chest keeps its slot, moves to another or ends up
    // as an excess chest.
    SettleQueuedChest(item);
    return std::make_shared<ResourceReward>(item->itemDescription(), 1);
}

// Whether an answer would hand out the match record itself: applied, it would leave a record
// of a match that never was, which the next start would try to grant.
bool GrantsMatchRecord(const GrantGameRewardsValidationResultNode& answer) {
    // Compares by description type, not by a fixed id. An id without a description gives null here
    // and so does not count as a record.
    auto isRecord = [](int32_t id) {
        return dynamic_cast<const GameEquipmentItemDescription*>(FindItemDescription(id)) != nullptr;
    };
    // Ids can name an item in three places of the answer: resource rewards, predefined chests and
    // the chests inside bucket entries. A new kind of entry that grants items by id needs its own
    // check here.
    if (answer.rewards)
        for (const auto& node : *answer.rewards)
            if (auto* resource = dynamic_cast<const ResourceRewardNode*>(node.get());
                resource != nullptr && isRecord(resource->id))
                return true;
    if (answer.predefinedQueuedChests)
        for (const auto& node : *answer.predefinedQueuedChests)
            if (node && isRecord(node->id)) return true;
    if (answer.bucketRewardEntries)
        for (const auto& entry : *answer.bucketRewardEntries)
            if (entry && entry->queuedChest && isRecord(entry->queuedChest->id)) return true;
    return false;
}

}  // namespace

std::shared_ptr<BaseItem> GameEquipmentItemDescription::CreateItem() const {
    return std::make_shared<GameEquipmentItem>(this);
}

GameEquipmentItem* GameEquipmentItem::Find(const LocalUser& user) {
    // The predicate accepts everything, so this returns the first item of this type.
    return user.FindItem<GameEquipmentItem>([](const GameEquipmentItem&) { return true; });
}

GameEquipmentItem* GameEquipmentItem::FindOrCreate(LocalUser& user) {
    // An existing record is returned before the database is touched, so it is found even when no
    // database is loaded.
    if (GameEquipmentItem* found = Find(user)) return found;
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    const auto* description = DescriptionDatabase::instance().FindDescription<GameEquipmentItemDescription>();
    if (description == nullptr) {
        engine::Log::Error("[GameEquipmentItem.FindOrCreate] the database has no match equipment description");
        return nullptr;
    }
    return FindOrCreateByDescription<GameEquipmentItem>(user, description);
}

// The match id, mode, wager and rank are overwritten while the score is appended, so two calls for
// one match leave both scores but only the last rank. The task progress is passed on to the
// service and not stored in the member of similar name.
void GameEquipmentItem::RegisterGameScore(IValidationService* validationService, const std::string& matchId_,
                                          const GameModeDescription& gameModeDescription,
                                          const WagerDescription* wagerDescription, const GameScore& gameScore,
                                          int32_t playerRank, const std::vector<TaskProgress>& taskProgresses_) {
    matchId = matchId_;
    modeId = gameModeDescription.id;
    // 0 stands for no wager, which keeps the saved record free of a separate flag.
    wagerId = wagerDescription != nullptr ? wagerDescription->id : 0;
    rank = playerRank;
    scores.push_back(gameScore);
    if (validationService != nullptr)
        validationService->RegisterGameScore(matchId_, gameModeDescription, wagerDescription, gameScore, playerRank,
                                             taskProgresses_);
}

// Finds the shared pointer that owns this item by walking the owner's items. The result is null
// when the item has no owner or is not in its list.
std::shared_ptr<BaseItem> GameEquipmentItem::SelfHandle() const {
    if (owner != nullptr)
        for (const auto& item : owner->items())
            if (item.get() == this) return item;
    return nullptr;
}

std::shared_ptr<IRequest> GameEquipmentItem::TryGrantGameRewards(IValidationService* validationService, DateTime now,
                                                                 GrantedCallback callback) {
    if (matchId.empty() || modeId < 1 || validationService == nullptr) {
        engine::Log::Warning(engine::Log::Format(
            "[GameEquipmentItem.TryGrantGameRewards] nothing to grant (match \"{0}\", mode {1}); record removed",
            matchId, modeId));
        // Removing the record may free this item: nothing of it is read afterwards. No request,
        // no handle and no callback: there is nothing to grant.
        (void)callback;
        if (owner != nullptr) owner->TryRemoveItem(this);
        return nullptr;
    }
    std::shared_ptr<BaseItem> self = SelfHandle();
    // The answer may come after the item has gone, so the lambda captures neither `this` nor a
    // strong handle. `now` is captured by value, so task progress is applied with the time of the
    // request, not that of the answer.
    std::weak_ptr<BaseItem> weak = self;
    return validationService->GrantGameRewards(
        [weak, now, callback = std::move(callback)](GrantGameRewardsValidationResultNode* answer) {
            std::shared_ptr<BaseItem> alive = weak.lock();
            // Being alive is not enough: other code may still hold the item after it was removed
            // from its user, and then there is no user left to receive the rewards.
            const bool owned = alive && alive->owner != nullptr;
            std::shared_ptr<GameRewards> rewards;
            if (answer == nullptr || answer->HasError()) {
                engine::Log::Warning(engine::Log::Format(
                    "[GameEquipmentItem.TryGrantGameRewards] the grant failed ({0}); the record is kept",
                    answer != nullptr ? *answer->error : std::string("no answer")));
            } else if (!owned) {
                engine::Log::Warning(
                    "[GameEquipmentItem.TryGrantGameRewards] the record left its user before the "
                    "answer; nothing applied");
            } else {
                // The cast needs no check, because the handle was taken from this very item.
                rewards = static_cast<GameEquipmentItem*>(alive.get())->ApplyGameRewards(*answer, now);
            }
            // Failed, ownerless and applied answers all end here, so once an answer is handled the
            // callback gets a non-null summary, empty if nothing was applied.
            if (callback) callback(rewards ? rewards : std::make_shared<GameRewards>());
        });
}

std::shared_ptr<GameRewards> GameEquipmentItem::ApplyGameRewards(const GrantGameRewardsValidationResultNode& answer,
                                                                 DateTime now) {
    // The item is removed from its owner below; keep it alive until the end.
    std::shared_ptr<BaseItem> self = SelfHandle();
    // Copied so that the code below does not depend on `owner`, which removing the item may
    // change.
    LocalUser* user = owner;
    std::vector<std::shared_ptr<const Reward>> applied;
    std::vector<TaskProgressNode> tasksProgress;
    if (user == nullptr) return std::make_shared<GameRewards>();

    // A missing mode does not stop the grant. Rewards and chests are still applied; what is lost
    // is the counting that needs the mode's descriptions and its best-score rule.
    const GameModeDescription* mode = DescriptionDatabase::HasInstance()
                                          ? DescriptionDatabase::instance().FindDescription<GameModeDescription>(modeId)
                                          : nullptr;
    if (mode == nullptr)
        engine::Log::Warning(engine::Log::Format("[GameEquipmentItem.ApplyGameRewards] no game mode {0}", modeId));

    // Runs before the first reward is applied, so a refused answer leaves nothing half granted.
    // The record is removed as well, so this match is not asked for again.
    if (GrantsMatchRecord(answer)) {
        engine::Log::Error(
            "[GameEquipmentItem.ApplyGameRewards] the answer grants the match record itself; nothing applied");
        user->TryRemoveItem(this);
        return std::make_shared<GameRewards>();
    }

    if (answer.rewards)
        for (const auto& node : *answer.rewards) {
            if (!node) continue;
            std::shared_ptr<Reward> reward = Reward::Create(*node);
            if (!reward) continue;
            // Applied to the user before it joins the list, so the summary names only rewards that
            // have been handed out. Null nodes and nodes that yield no reward are skipped without
            // ending the loop.
            reward->Apply(*user);
            applied.push_back(std::move(reward));
        }

    if (answer.predefinedQueuedChests && !answer.predefinedQueuedChests->empty()) {
        auto* predefined = FindOrCreateByDescription<PredefinedRewardsItem>(
            *user, mode != nullptr ? mode->predefinedRewards : nullptr);
        // Counts the entries of the answer in one call, before the chests are added: three entries
        // register 3. The size is capped first because the counter takes an int32_t.
        if (predefined != nullptr)
            predefined->RegisterRewardedCount(static_cast<int32_t>(
                std::min<size_t>(answer.predefinedQueuedChests->size(), std::numeric_limits<int32_t>::max())));
        else
            engine::Log::Warning("[GameEquipmentItem.ApplyGameRewards] the mode has no predefined rewards to count");
        for (const auto& node : *answer.predefinedQueuedChests)
            if (auto reward = AddChest(*user, node.get())) applied.push_back(std::move(reward));
    }

    if (answer.bucketRewardEntries && !answer.bucketRewardEntries->empty()) {
        auto* bucket =
            FindOrCreateByDescription<BucketRewardsItem>(*user, mode != nullptr ? mode->chestBucketRewards : nullptr);
        if (bucket == nullptr)
            engine::Log::Warning("[GameEquipmentItem.ApplyGameRewards] the mode has no chest bucket to count");
        for (const auto& entry : *answer.bucketRewardEntries) {
            if (!entry) continue;
            // The entry is marked in the bucket even if it carries no chest, and without a bucket
            // the chest is still added. The two steps do not depend on each other.
            if (bucket != nullptr) bucket->LootRewardsEntry(entry->entryId);
            if (auto reward = AddChest(*user, entry->queuedChest.get())) applied.push_back(std::move(reward));
        }
    }

    // Null for a user of another type. Task progress is then only logged and listed in the
    // summary, and the statistics have to come from the database description.
    auto* brenmoorUser = dynamic_cast<BrenmoorLocalUser*>(user);
    if (answer.taskProgresses)
        for (const auto& node : *answer.taskProgresses) {
            if (!node) continue;
            // Listed before the board is looked up, so the summary shows the progress even when no
            // board takes it.
            tasksProgress.push_back(*node);
            TaskBoardItem* board = brenmoorUser != nullptr ? brenmoorUser->taskBoardItem() : nullptr;
            if (board != nullptr)
                board->TryAddTaskProgress(TaskProgress(node->id, node->count), now);
            else
                engine::Log::Warning(engine::Log::Format(
                    "[GameEquipmentItem.ApplyGameRewards] no task board takes the progress of task {0}", node->id));
        }

    if (answer.scores && !answer.scores->empty()) {
        GameStatisticsItem* statistics = brenmoorUser != nullptr ? brenmoorUser->gameStatisticsItem() : nullptr;
        // Falls back to finding or creating the item from its description, so a user without
        // statistics starts them with this match.
        if (statistics == nullptr && DescriptionDatabase::HasInstance())
            statistics = FindOrCreateByDescription<GameStatisticsItem>(
                *user, DescriptionDatabase::instance().FindDescription<GameStatisticsItemDescription>());
        if (statistics != nullptr) {
            // Summed in 64 bits across the scores, so the single clamp happens when the sums reach
            // the stored totals.
            int64_t kills = 0, pelletNums = 0, pellets = 0;
            uint32_t best = 0;
            for (const auto& score : *answer.scores) {
                if (!score) continue;
                kills += score->killCount;
                pelletNums += score->pelletNumCount;
                pellets += score->pelletCountCumulative;
                // The best value is a maximum, not a sum: scores of 120 and 340 give 340, which
                // then replaces a stored 300 but not a stored 500.
                best = std::max(best, score->pelletCountMax);
            }
            statistics->totalKillCount = AddSaturating(statistics->totalKillCount, kills);
            statistics->totalPelletNumCount = AddSaturating(statistics->totalPelletNumCount, pelletNums);
            statistics->totalPelletCount = AddSaturating(statistics->totalPelletCount, pellets);
            // Only the endless mode feeds this record; the totals above grow in the other modes
            // too.
            if (mode != nullptr && mode->gameMode == GameMode::EndlessMode)
                statistics->classicPelletCountMax = std::max(statistics->classicPelletCountMax, best);
        }
    }

    // Last, once the answer has been used up. `self` keeps this object alive through the return.
    user->TryRemoveItem(this);
    return std::make_shared<GameRewards>(std::move(applied), std::move(tasksProgress));
}

std::unique_ptr<ItemNode> GameEquipmentItem::WriteSaveDataImpl() {
    auto node = std::make_unique<GameEquipmentItemNode>();
    node->matchId = matchId;
    node->modeId = modeId;
    node->powerupId = powerupId;
    node->rank = rank;
    node->wagerId = wagerId;
    // Creates the list even when there are no scores, so it is written as empty and not as absent.
    // The task progress below is treated the same way.
    node->scores.emplace();
    for (GameScore& score : scores) {
        std::unique_ptr<JsonNode> written = score.WriteSaveData();
        // release() hands the node over to the list, which then owns it. The static_cast relies on
        // GameScore writing a GameScoreNode.
        node->scores->emplace_back(static_cast<GameScoreNode*>(written.release()));
    }
    node->taskProgresses.emplace();
    for (const TaskProgress& progress : taskProgresses) {
        auto written = std::make_unique<TaskProgressNode>();
        written->id = progress.id;
        written->count = progress.count;
        node->taskProgresses->push_back(std::move(written));
    }
    return node;
}

// A node of another type leaves the item untouched. Otherwise the fields are replaced as a whole:
// the lists are cleared first, so reading twice does not double the scores, and an absent list
// ends up empty. Null entries are skipped.
void GameEquipmentItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* n = dynamic_cast<const GameEquipmentItemNode*>(&node);
    if (n == nullptr) return;
    matchId = n->matchId;
    modeId = n->modeId;
    powerupId = n->powerupId;
    rank = n->rank;
    wagerId = n->wagerId;
    scores.clear();
    taskProgresses.clear();
    if (n->scores)
        for (const auto& score : *n->scores)
            if (score) {
                GameScore read;
                read.ReadSaveData(*score);
                scores.push_back(read);
            }
    if (n->taskProgresses)
        for (const auto& progress : *n->taskProgresses)
            if (progress) taskProgresses.emplace_back(progress->id, progress->count);
}

std::shared_ptr<IRequest> TryGrantGameRewards(LocalUser& user, IValidationService* validationService, DateTime now,
                                              GameEquipmentItem::GrantedCallback callback) {
    GameEquipmentItem* item = GameEquipmentItem::Find(user);
    if (item == nullptr) {
        // Null here means that there was no record at all, unlike the empty summary that follows a
        // failed grant.
        if (callback) callback(nullptr);
        return nullptr;
    }
    return item->TryGrantGameRewards(validationService, now, std::move(callback));
}

}  // namespace brenmoor

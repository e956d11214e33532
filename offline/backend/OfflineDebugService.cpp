/*
 * Carries out debug commands by editing the offline user record and the player's guild in place
 * and then saving. A typical method fetches the record through localUserNode, gives up or skips
 * the edit when it is null, changes item nodes through the node extensions and ends with a flush.
 * New items take their uids from the pool of the validation or user service. Where a change would
 * normally arrive with a message, the fake messenger is called after the edit. The time offset
 * kept in the record links OffsetTime with AddTaskProgress, which adds it to the clock.
 */
#include "offline/backend/OfflineDebugService.h"

#include <algorithm>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/BaseItem.h"
#include "data/items/BucketRewards.h"
#include "data/items/CardDebugUtils.h"
#include "data/items/Chests.h"
#include "data/items/ItemDescription.h"
#include "data/items/PlayerItems.h"
#include "data/items/PredefinedRewards.h"
#include "data/items/QueuedChests.h"
#include "data/items/Rewards.h"
#include "data/items/SnakeMastery.h"
#include "data/items/SnakeSkinItem.h"
#include "data/items/TaskBoard.h"
#include "data/items/TypedMessageBases.h"
#include "data/items/VideoAdItems.h"
#include "data/items/WeeklyChallenge.h"
#include "data/nodes/GuildNodes.h"
#include "core/app/GameConstants.h"
#include "core/utils/RandomUtils.h"
#include "engine/Log.h"
#include "offline/backend/OfflineGuildService.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "data/saves/SaveNodeExtensions.h"
#include "offline/backend/OfflineChestService.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/backend/OfflineValidationService.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "services/analytics/AnalyticsSuite.h"

namespace brenmoor {

namespace {
// The sum is taken in 64 bits and clamped, so a large debug amount stops at the limit instead of
// wrapping: 2147483647 plus 10 is 2147483657, which comes back as 2147483647.
int32_t AddDebugSaturating(int64_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}
}  // namespace

OfflineDebugService::OfflineDebugService(OfflineValidationService* offlineValidationService,
                                         OfflineChestService* offlineChestService,
                                         OfflineGuildService* offlineGuildService,
                                         OfflineUserService* offlineUserService,
                                         OfflineFakeMessenger* offlineFakeMessenger)
    : offlineValidationService_(offlineValidationService),
      offlineChestService_(offlineChestService),
      offlineGuildService_(offlineGuildService),
      offlineUserService_(offlineUserService),
      offlineFakeMessenger_(offlineFakeMessenger) {}

// The record is reached through the validation service, so a non-null result also proves that this
// service is present. AddChestFromBucket relies on that when it uses the service without a test of
// its own.
LocalUserNode* OfflineDebugService::localUserNode() const {
    return offlineValidationService_ != nullptr ? offlineValidationService_->localUserNode() : nullptr;
}

OwnDetailGuildNode* OfflineDebugService::ownGuildNode() const {
    return offlineGuildService_ != nullptr ? offlineGuildService_->ownGuildNode() : nullptr;
}

// This is the guild service's own list, not a copy, so the clear and erase done by the accept and
// reject commands take effect there directly.
std::vector<std::unique_ptr<GuildApplicationNode>>* OfflineDebugService::sentGuildApplications() const {
    return offlineGuildService_ != nullptr ? offlineGuildService_->sentGuildApplicationNodes() : nullptr;
}

void OfflineDebugService::ForceFlush() {
    if (offlineValidationService_ != nullptr) offlineValidationService_->ForceFlush();
}

void OfflineDebugService::UnlockItems(bool includeInvalidSeason) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr || offlineValidationService_ == nullptr) return;
    for (const ItemDescription& description : CardDebugUtils::FindAllCustomizationItemDescriptions()) {
        const ItemDescription* d = &description;
        const auto* card = d->FindComponentDescription<CardComponentDescription>();
        // An item is left out only when its card names a first season and that season has the
        // invalid id. Items with no card component or no first season are unlocked whatever the
        // flag says.
        if (!includeInvalidSeason && card != nullptr && card->firstSeason != nullptr &&
            card->firstSeason->id == GameConstants::INVALID_SEASON_ID)
            continue;
        // Finding before creating keeps an item the player already owns from being added a second
        // time.
        LocalUserNodeExtensions::FindOrCreateItem(*user, *d, offlineValidationService_->uidPool());
    }
    ForceFlush();
}

void OfflineDebugService::DebugGrantTapJoyReward(const std::string&, int32_t count) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr || offlineValidationService_ == nullptr) return;
    IdPoolInt32& pool = offlineValidationService_->uidPool();
    // One id is shared by the stored transaction and the message sent at the end, so the two can
    // be matched.
    const std::string transactionId = RandomUtils::RandomCode(10);
    if (const auto* d = DescriptionDatabase::instance().FindDescription<TapJoyTransactionItemDescription>())
        if (auto* record = LocalUserNodeExtensions::FindOrCreateItem<TapJoyTransactionItemNode>(*user, *d, pool)) {
            // The list is optional and may be absent in the record, so it is created before the
            // first transaction is appended.
            if (!record->fulfilledTransactions) record->fulfilledTransactions.emplace();
            auto& t = *record->fulfilledTransactions->emplace_back(std::make_unique<FulfilledTapJoyTransactionNode>());
            t.id = transactionId;
            t.count = count;
        }
    if (const ItemDescription* cash = FindItemDescription(GameConstants::PROMO_CASH_CURRENCY_ID))
        LocalUserNodeExtensions::AddItem(*user, *cash, pool, count);
    ForceFlush();
    // Sent after the flush, so the transaction and the currency are already in the record when the
    // message is created.
    if (offlineFakeMessenger_ != nullptr) offlineFakeMessenger_->CreateTapJoyRewardMessage(transactionId, count);
}

namespace {
// The player's role in the guild, none when not listed.
std::optional<Role> RoleOf(const DetailGuildNode& guild, const std::string& userId) {
    // The highest role is tested first: an id listed as both manager and member counts as a
    // manager. An absent owner equals no id.
    if (guild.ownerUserId == userId) return Role::Owner;
    auto listed = [&](const std::optional<std::vector<std::string>>& ids) {
        return ids && std::find(ids->begin(), ids->end(), userId) != ids->end();
    };
    if (listed(guild.managerUserIds)) return Role::Manager;
    if (listed(guild.memberUserIds)) return Role::Member;
    return std::nullopt;
}
// Touches only the place that belongs to the given role, so the role must be the one RoleOf found;
// with another role the user would stay listed.
void RemoveUser(DetailGuildNode& guild, const std::string& userId, Role role) {
    auto drop = [&](std::optional<std::vector<std::string>>& ids) {
        if (ids) std::erase(*ids, userId);
    };
    if (role == Role::Owner) guild.ownerUserId.reset();
    else if (role == Role::Manager) drop(guild.managerUserIds);
    else drop(guild.memberUserIds);
}
// Making B the owner of a guild owned by A appends A to the members and then stores B. An absent
// or empty owner, or one who is already B, adds no member. For the other roles there is no test
// for an id already listed, so a caller moving a user must remove the old entry first.
void AddUser(DetailGuildNode& guild, const std::string& userId, Role role) {
    if (role == Role::Owner) {
        // Nobody leaves the guild by another's promotion.
        if (guild.ownerUserId && !guild.ownerUserId->empty() && *guild.ownerUserId != userId) {
            if (!guild.memberUserIds) guild.memberUserIds.emplace();
            guild.memberUserIds->push_back(*guild.ownerUserId);
        }
        guild.ownerUserId = userId;
        return;
    }
    // Binding by reference lets the lines below create and extend the guild's own list.
    auto& ids = role == Role::Manager ? guild.managerUserIds : guild.memberUserIds;
    if (!ids) ids.emplace();
    ids->push_back(userId);
}
}  // namespace

void OfflineDebugService::ForceUserToOwnGuild() {
    LocalUserNode* user = localUserNode();
    OwnDetailGuildNode* guild = ownGuildNode();
    if (user == nullptr || guild == nullptr) return;
    const std::string me = user->userId.value_or(std::string());
    const std::optional<Role> role = RoleOf(*guild, me);
    if (!role) {
        engine::Log::Warning("ForceUserToOwnGuild: the player is not in the own guild", "offline");
        return;
    }
    // Removal comes first so that a manager or member is not left in the old list as well as being
    // owner. For a player who is already the owner, the id is cleared and set again, which changes
    // nothing.
    RemoveUser(*guild, me, *role);
    AddUser(*guild, me, Role::Owner);
    if (offlineValidationService_ != nullptr) offlineValidationService_->Flush();
}

void OfflineDebugService::AddUserToLocalGuild(Role role) {
    OwnDetailGuildNode* guild = ownGuildNode();
    if (guild == nullptr) {
        engine::Log::Warning("AddUserToLocalGuild: the player has no guild", "offline");
        return;
    }
    // The new user is just a random id, so adding one with the owner role moves the present owner
    // to the members.
    AddUser(*guild, RandomUtils::RandomCode(BaseOfflineGuildService::RANDOM_ID_LENGTH), role);
    if (offlineValidationService_ != nullptr) offlineValidationService_->Flush();
}

void OfflineDebugService::AcceptOwnGuildApplication(const std::string& otherUserId, const std::string& guildId) {
    if (offlineGuildService_ == nullptr) return;
    // Joining is left to the guild service, with no callback to report back. The sent applications
    // are then dropped as a whole, including those to other guilds, since the player now has an
    // answer.
    offlineGuildService_->JoinGuild(guildId, nullptr);
    if (auto* sent = sentGuildApplications()) sent->clear();
    if (offlineFakeMessenger_ != nullptr)
        offlineFakeMessenger_->CreateAcceptGuildApplicationNotificationMessagePayload(otherUserId, guildId);
}

void OfflineDebugService::RejectOwnGuildApplication(const std::string& guildId) {
    if (auto* sent = sentGuildApplications()) {
        // Null entries are passed over, and only the first application to this guild is erased.
        auto it = std::find_if(sent->begin(), sent->end(), [&](const auto& a) { return a && a->guildId == guildId; });
        if (it != sent->end()) sent->erase(it);
    }
    if (offlineValidationService_ != nullptr) offlineValidationService_->Flush();
}

void OfflineDebugService::AddChestFromBucket(const Description& gameModeDescription,
                                             Callback<AddChestFromBucketDebugResultNode> callback) {
    AddChestFromBucketDebugResultNode result;
    LocalUserNode* user = localUserNode();
    const auto* mode = dynamic_cast<const GameModeDescription*>(&gameModeDescription);
    // Only builds the answer: the entry's id and its queued chest are moved into the result, and
    // the overload below applies them to the record. If the record, mode or bucket is missing, the
    // callback still gets a default result.
    if (user != nullptr && mode != nullptr && mode->chestBucketRewards != nullptr)
        if (auto entry = offlineValidationService_->CreateChestRewardEntryNode(*user, *mode->chestBucketRewards)) {
            result.bucketRewardsEntryId = entry->entryId;
            result.queuedChest = std::move(entry->queuedChest);
        }
    ForceFlush();
    if (callback) callback(&result);
}

void OfflineDebugService::AddChestFromBucket(const Description& gameModeDescription,
                                             const AddChestFromBucketDebugResultNode& result) {
    LocalUserNode* user = localUserNode();
    const auto* mode = dynamic_cast<const GameModeDescription*>(&gameModeDescription);
    if (user == nullptr || mode == nullptr || mode->chestBucketRewards == nullptr) return;
    if (auto* bucket = LocalUserNodeExtensions::FindOrCreateItem<BucketRewardsItemNode>(
            *user, *mode->chestBucketRewards, offlineUserService_->uidPool())) {
        // An empty bucket is refilled before the entry is looted. The order matters: resetting
        // afterwards would also undo the looting of this entry.
        if (BucketRewardsItemNodeExtensions::IsEmpty(*bucket)) BucketRewardsItemNodeExtensions::Reset(*bucket);
        BucketRewardsItemNodeExtensions::LootRewardsEntry(*bucket, result.bucketRewardsEntryId);
    }
    // The result is const and keeps its chest, so the record gets a copy of its own, made by
    // writing the node to JSON and reading it back.
    if (result.queuedChest)
        LocalUserNodeExtensions::AddItem(*user, JsonNode::Create<ItemNode>(result.queuedChest->ToJSONString()));
    ForceFlush();
}

void OfflineDebugService::AddItem(BaseItem& item, Callback<DebugResultNode>) {
    if (LocalUserNode* user = localUserNode()) LocalUserNodeExtensions::AddItem(*user, item);
    ForceFlush();
}

void OfflineDebugService::AddChallengePoints(int32_t points) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    if (const ItemDescription* tokens = FindItemDescription(GameModeDescription::TOKEN_CURRENCY_ID))
        LocalUserNodeExtensions::AddItem(*user, *tokens, offlineUserService_->uidPool(), points);
    // The weekly points change only if the challenge is already in the record; it is not created
    // here, while the tokens are added either way.
    if (auto* weekly = LocalUserNodeExtensions::FindItem<WeeklyChallengeItemNode>(*user))
        weekly->points = AddDebugSaturating(weekly->points, points);
    ForceFlush();
}

void OfflineDebugService::AddSnakeMasteryExp(int32_t exp) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    // The skins are gathered before any reward is applied, because applying one works on the same
    // record and could change the item list during the loop. Each skin is kept once, so two nodes
    // of the same skin do not earn the exp twice.
    std::vector<const SnakeSkinItemDescription*> skins;
    if (user->items)
        for (const auto& node : *user->items)
            if (node != nullptr)
                if (const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(FindItemDescription(node->id)))
                    if (std::find(skins.begin(), skins.end(), skin) == skins.end()) skins.push_back(skin);
    for (const SnakeSkinItemDescription* skin : skins)
        SnakeMasteryReward(skin, exp).Apply(*user, offlineUserService_->uidPool());
    ForceFlush();
}

// Sets the count outright instead of adding to it, creating the item first if the player has none.
// An item without a stackable component keeps its state.
void OfflineDebugService::SetItemCount(const ItemDescription& itemDescription, int32_t count) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    if (ItemNode* node = LocalUserNodeExtensions::FindOrCreateItem(*user, itemDescription, offlineUserService_->uidPool()))
        if (auto* stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*node)) stack->count = count;
    if (offlineUserService_ != nullptr) offlineUserService_->Flush();
}

void OfflineDebugService::SkipToLevel(int32_t level, Callback<SkipToLevelDebugResultNode> callback) {
    SkipToLevelDebugResultNode result;
    // Created up front, so the callback gets an empty list rather than none when the level is
    // already reached or the level data is missing.
    result.rewards.emplace();
    LocalUserNode* user = localUserNode();
    const auto* levels = dynamic_cast<const PlayerLevelItemDescription*>(
        FindItemDescription(GameModeDescription::PLAYER_LEVEL_ITEM_ID));
    auto* node = user != nullptr ? LocalUserNodeExtensions::FindItem<PlayerLevelItemNode>(*user) : nullptr;
    // Each pass grants the rewards of the level being left. Going from 3 to 5 grants those of
    // levels 3 and 4 and stops at 5, whose own rewards stay ungranted. A target at or below the
    // current level does nothing.
    while (node != nullptr && levels != nullptr && node->level < level) {
        const PlayerLevelDescription* current = levels->GetLevelDescription(node->level);
        // Raised before the test for a missing description; otherwise a gap in the level data
        // would repeat the same level forever.
        ++node->level;
        if (current == nullptr) continue;
        // Chests are noted by uid and opened only after the reward loops, because opening removes
        // them from the record while nodes returned by Apply are still being walked.
        std::vector<std::pair<int32_t, const ChestItemDescription*>> chests;
        for (const auto& reward : current->rewards.CreateRewards(*user)) {
            if (!reward) continue;
            for (ItemNode* added : reward->Apply(*user, offlineUserService_->uidPool())) {
                if (added == nullptr) continue;
                if (const auto* chest = dynamic_cast<const ChestItemDescription*>(FindItemDescription(added->id))) {
                    chests.emplace_back(added->uid, chest);
                    continue;
                }
                auto r = std::make_unique<ResourceRewardNode>();
                r->id = added->id;
                // A stackable node holds the player's whole stack, so the amount listed is taken
                // from the reward: 50 coins added to 200 are listed as 50. Other items count as 1.
                r->count = ItemNodeExtensions::FindComponent<StackableComponentNode>(*added) != nullptr ? reward->count : 1;
                result.rewards->push_back(std::move(r));
            }
        }
        // Chests among the rewards are opened at once and listed by their contents.
        for (const auto& [uid, chest] : chests)
            if (offlineChestService_ != nullptr)
                if (auto opened = offlineChestService_->OpenChestInternal(uid, *chest))
                    if (opened->rewards)
                        for (auto& r : *opened->rewards) result.rewards->push_back(std::move(r));
        // The open may have moved the node.
        node = LocalUserNodeExtensions::FindItem<PlayerLevelItemNode>(*user);
    }
    ForceFlush();
    if (callback) callback(&result);
}

void OfflineDebugService::AddGamesPlayed(GameMode gameMode, int32_t count) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    // Only an existing statistics item is changed. A mode other than these three leaves the counts
    // alone, though the record is still flushed.
    if (auto* stats = LocalUserNodeExtensions::FindItem<GameStatisticsItemNode>(*user)) {
        if (gameMode == GameMode::DaruzIdezaz) stats->royalePlayCount = AddDebugSaturating(stats->royalePlayCount, count);
        if (gameMode == GameMode::DeathMatch) stats->deathmatchPlayCount = AddDebugSaturating(stats->deathmatchPlayCount, count);
        if (gameMode == GameMode::EndlessMode) stats->classicPlayCount = AddDebugSaturating(stats->classicPlayCount, count);
    }
    ForceFlush();
}

void OfflineDebugService::EmptyPredefinedRewardsBucket(const Description&, int32_t entriesLeft) {
    LocalUserNode* user = localUserNode();
    const auto* predefined = DescriptionDatabase::instance().FindDescription<PredefinedRewardsItemDescription>();
    if (user == nullptr || predefined == nullptr) return;
    // The count stored is what has been given out, so the entries left are subtracted from the
    // total: with 10 rewards and 3 to be left, it becomes 7. Widening before the negation keeps
    // even the lowest int32 value valid.
    if (auto* node = LocalUserNodeExtensions::FindOrCreateItem<PredefinedRewardsItemNode>(
            *user, *predefined, offlineUserService_->uidPool()))
        node->rewardedCount = AddDebugSaturating(predefined->GetTotalRewardsCount(), -static_cast<int64_t>(entriesLeft));
    ForceFlush();
}

void OfflineDebugService::AddTaskProgress(int32_t progress, int32_t slotId) {
    LocalUserNode* user = localUserNode();
    auto* board = user != nullptr ? LocalUserNodeExtensions::FindItem<TaskBoardItemNode>(*user) : nullptr;
    // The slot id is an index into the board's slots. Negative values are refused before the cast
    // to size_t, which would turn them into huge indexes.
    if (board != nullptr && board->slots && slotId >= 0 && static_cast<size_t>(slotId) < board->slots->size()) {
        TaskSlotNode* slot = (*board->slots)[static_cast<size_t>(slotId)].get();
        // Uses the player's shifted clock, so moving time with OffsetTime can also end a slot's
        // appointment. While the appointment is active, the task gets no progress.
        const DateTime now = DateTime::UtcNow() + TimeSpan::FromSeconds(user->debugTimeOffset);
        if (slot != nullptr && slot->task &&
            !(slot->appointment && AppointmentNodeExtensions::IsActive(*slot->appointment, now))) {
            const auto* task = dynamic_cast<const TaskDescription*>(
                DescriptionDatabase::instance().FindDescription(slot->task->id, engine::ClassOf<TaskDescription>()));
            // Progress stops at the task's target: a count of 4 plus 10 with a target of 8 gives
            // 8. When the task has no description, only the int32 limit applies.
            const int32_t target = task != nullptr ? task->count : INT32_MAX;
            slot->task->count = std::min(AddDebugSaturating(slot->task->count, progress), target);
        }
    }
    ForceFlush();
}

void OfflineDebugService::SendGuildGift(const std::string& giftId, const std::string& senderUserId,
                                        const std::string& message) {
    if (offlineFakeMessenger_ == nullptr) return;
    int32_t id = 0;
    // std::stoi throws both for text that does not start with a number and for a value out of int
    // range; either way no gift is sent. Text after the leading digits is ignored, so "12abc" is
    // read as 12.
    try {
        id = std::stoi(giftId);
    } catch (const std::exception&) {
        return;
    }
    const auto* gift = dynamic_cast<const GuildGiftDescription*>(
        DescriptionDatabase::instance().FindDescription(id, engine::ClassOf<GuildGiftDescription>()));
    // An id that is unknown or belongs to another kind of description gives null here and sends
    // nothing.
    if (gift != nullptr) offlineFakeMessenger_->CreateGuildGiftMessage(senderUserId, *gift, message);
}

void OfflineDebugService::ResetGame(std::function<void()> callback) {
    // The record is reset before analytics moves to a new account, and the callback comes last, so
    // it runs once both are done.
    if (offlineUserService_ != nullptr) offlineUserService_->ResetUser();
    if (AnalyticsSuite::instance != nullptr) AnalyticsSuite::instance->SwitchToNewAccount();
    if (callback) callback();
}

void OfflineDebugService::OffsetTime(float offsetSeconds) {
    // Offsets add up: two calls with 60 put the clock 120 seconds ahead, and a negative value
    // moves it back. The sum lives in the user record and is saved with it.
    if (LocalUserNode* user = localUserNode()) user->debugTimeOffset += offsetSeconds;
    ForceFlush();
}

void OfflineDebugService::ResetTimeOffset() {
    // Drops the whole accumulated offset at once, returning to the real clock.
    if (LocalUserNode* user = localUserNode()) user->debugTimeOffset = 0.0f;
    ForceFlush();
}

}  // namespace brenmoor

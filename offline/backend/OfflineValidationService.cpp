/*
 * Plays the backend's validation of player actions against the local record: it equips, charges,
 * grants, levels up and claims by editing item nodes of the LocalUserNode that the user service
 * holds. A typical method fetches that node, finds or creates the item it needs, changes it and
 * ends with Flush. A match passes through StartGame, RegisterGameScore and GrantGameRewards, and
 * the game equipment item carries its scores between the last two. Rewards taken from descriptions
 * mostly go through AddRewardItems. Answers come either straight away or through OfflineRequest
 * after a delay.
 */
#include "offline/backend/OfflineValidationService.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "backend/offline/OfflineRequest.h"
#include "core/time/IGameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/WagerDescription.h"
#include "data/costs/Appointment.h"
#include "data/items/Achievements.h"
#include "data/items/AchievementProgressNode.h"
#include "data/items/BaseItem.h"
#include "data/items/Bucket.h"
#include "data/items/MetaItems.h"
#include "data/items/RateAppItem.h"
#include "data/items/WeeklyChallenge.h"
#include "meta/shop/VipItem.h"
#include "meta/shop/PromoGifts.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/AccountItems.h"
#include "data/items/ItemComponents.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/BucketRewards.h"
#include "data/items/ItemDescription.h"
#include "data/items/MatchItems.h"
#include "data/items/PiggyBankItems.h"
#include "data/items/PlayerItems.h"
#include "data/items/PredefinedRewards.h"
#include "data/items/QueuedChests.h"
#include "data/items/RewardNodes.h"
#include "data/items/Rewards.h"
#include "data/items/SnakeMastery.h"
#include "data/items/ShopProducts.h"
#include "data/items/SnakeSkinItem.h"
#include "data/items/VideoAdItems.h"
#include "backend/nodes/SocialResultNodes.h"
#include "data/items/TaskBoard.h"
#include "data/items/TutorialItems.h"
#include "data/items/TypedMessageBases.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "data/saves/SaveNodeExtensions.h"
#include "engine/Log.h"
#include "meta/matchend/GameEquipmentItem.h"
#include "meta/shop/ShopOffers.h"
#include "offline/backend/OfflineChallengeService.h"
#include "offline/backend/OfflineUserService.h"

namespace brenmoor {

namespace {

// Sums are built in 64 bits and brought back here, so a total of 3,000,000,000 becomes
// 2,147,483,647 instead of wrapping to a negative number.
int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// ceil(cumulative / pelletPerExp) in single precision; 0 for a divisor of 0.
int32_t PelletExperience(uint32_t cumulative, int32_t pelletPerExp) {
    // A divisor of 0 in the description turns the experience off, and the test also keeps the
    // division below from yielding infinity or NaN.
    if (pelletPerExp == 0) return 0;
    // Rounding up means a started portion counts whole: 101 pellets at 50 per point give 2.02, so
    // 3 points.
    const float exp = std::ceil(static_cast<float>(cumulative) / static_cast<float>(pelletPerExp));
    // Written as a negated comparison so that NaN ends here too, along with zero and the negative
    // values a negative divisor would give.
    if (!(exp > 0.0f)) return 0;
    // 2147483520 is the largest float below 2^31. Converting a float of 2^31 or more to int32_t is
    // undefined, so everything from this value up is answered as INT32_MAX.
    return exp >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(exp);
}

// Turns a live reward into the node form that is answered to the client and later rebuilt with
// Reward::Create. Mastery is tested first because it has its own node type; whatever else comes in
// is written as a resource. A reward without a description gets id 0.
std::unique_ptr<RewardNode> RewardToNode(const Reward& reward) {
    if (const auto* mastery = dynamic_cast<const SnakeMasteryReward*>(&reward)) {
        auto node = std::make_unique<SnakeMasteryRewardNode>();
        node->count = mastery->count;
        node->id = mastery->itemDescription() != nullptr ? mastery->itemDescription()->id : 0;
        return node;
    }
    auto node = std::make_unique<ResourceRewardNode>();
    node->count = reward.count;
    node->id = reward.itemDescription() != nullptr ? reward.itemDescription()->id : 0;
    return node;
}

// A copy of a node the reward touched, carrying the reward's own amount, as the backend
// answers granted items.
std::unique_ptr<ItemNode> GrantedNode(const ItemNode& touched, int32_t count) {
    // The copy goes through JSON, so the caller owns a tree independent of the record, and
    // changing its count leaves the player's stack alone. If a reward of 20 brings a stack to 500,
    // the record keeps 500 and the copy says 20. An item without a stackable component is copied
    // unchanged.
    auto copy = JsonNode::Create<ItemNode>(touched.ToJSONString());
    if (copy == nullptr) return nullptr;
    if (auto* stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*copy)) stack->count = count;
    return copy;
}

// Does nothing for a node without a stackable component, so callers need no test of their own.
void SetStackCount(ItemNode& node, int32_t count) {
    if (auto* stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(node)) stack->count = count;
}

}  // namespace

// The methods allow for a null in each of these pointers: without a user service there is no
// record to change, without a challenge service the snapshot and seed calls are skipped, and
// without a clock the system's UTC time is used.
OfflineValidationService::OfflineValidationService(OfflineUserService* offlineUserService,
                                                   OfflineChallengeService* offlineChallengeService,
                                                   IGameDateTime* gameDateTime)
    : offlineUserService_(offlineUserService),
      offlineChallengeService_(offlineChallengeService),
      gameDateTime_(gameDateTime) {}

// Null means there is no record to work on, either because the service is missing or because it
// holds no user. Callers test this before they touch items or uidPool().
LocalUserNode* OfflineValidationService::localUserNode() const {
    return offlineUserService_ != nullptr ? offlineUserService_->localUserNode() : nullptr;
}
// Dereferences the service without a test, so call it only once localUserNode() has returned a
// node. It hands out a reference to the service's own pool, which keeps uids borrowed here
// distinct from those the other users of that pool borrow.
IdPoolInt32& OfflineValidationService::uidPool() const { return offlineUserService_->uidPool(); }
// Asks for a save rather than forcing one: during a match the change stays in memory until a later
// save, so a return from here does not mean the file is up to date.
void OfflineValidationService::Flush() {
    if (offlineUserService_ != nullptr) offlineUserService_->Flush();
}
// Writes even while a match is played, which Flush does not do.
void OfflineValidationService::ForceFlush() {
    if (offlineUserService_ != nullptr) offlineUserService_->ForceFlush();
}
// The one source of time for the cooldowns and windows in this class. Methods that compare several
// slots against the time take it once and reuse it, so that all of them are judged at the same
// moment.
DateTime OfflineValidationService::Now() const {
    return gameDateTime_ != nullptr ? gameDateTime_->NowUtc() : DateTime::UtcNow();
}

// ---- profile ----

template <class F>
void OfflineValidationService::EditProfile(F&& edit) {
    // Shared path of the profile setters: the edit runs at once on the record's own node, so
    // lambdas may capture their arguments by reference. When the user or the profile item is
    // missing, nothing is created and nothing is saved.
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    PlayerProfileItemNode* profile = LocalUserNodeExtensions::FindItem<PlayerProfileItemNode>(*user);
    if (profile == nullptr) return;
    edit(*profile);
    Flush();
}

// The id is stored as given, with no look at whether the player holds that item, so the caller has
// to offer only valid choices. The other Equip methods that set a profile id work the same way.
void OfflineValidationService::EquipDeathPellet(int id) {
    EditProfile([&](PlayerProfileItemNode& p) { p.deathPelletId = id; });
}
void OfflineValidationService::EquipKillEmote(int id) {
    EditProfile([&](PlayerProfileItemNode& p) { p.killEmoteId = id; });
}
void OfflineValidationService::EquipSkin(int id) {
    EditProfile([&](PlayerProfileItemNode& p) { p.skinId = id; });
}
void OfflineValidationService::EquipDeathEffect(int id) {
    EditProfile([&](PlayerProfileItemNode& p) { p.deathEffectId = id; });
}
void OfflineValidationService::EquipSpeedUpEffect(int id) {
    EditProfile([&](PlayerProfileItemNode& p) { p.speedupEffectId = id; });
}
void OfflineValidationService::EquipEgg(int eggSkinId) {
    EditProfile([&](PlayerProfileItemNode& p) { p.eggId = eggSkinId; });
}
// Choosing an avatar also clears the Facebook flag; otherwise the profile would hold the new id
// while still asking for the Facebook picture.
void OfflineValidationService::EquipAvatar(int id) {
    EditProfile([&](PlayerProfileItemNode& p) {
        p.avatarId = id;
        p.useFacebookAvatar = false;
    });
}
void OfflineValidationService::EquipFlag(int id) {
    EditProfile([&](PlayerProfileItemNode& p) { p.flagId = id; });
}
// Changes the two flags only. The stored avatar id and name stay in the profile, so they are there
// again once a flag is switched off.
void OfflineValidationService::UpdateFacebookProfile(bool useFacebookAvatar, bool useFacebookName) {
    EditProfile([&](PlayerProfileItemNode& p) {
        p.useFacebookAvatar = useFacebookAvatar;
        p.useFacebookName = useFacebookName;
    });
}
// A typed name replaces the Facebook name, so its flag is cleared together with the change, as
// EquipAvatar does for the picture.
void OfflineValidationService::ChangeName(const std::string& name) {
    EditProfile([&](PlayerProfileItemNode& p) {
        p.name = name;
        p.useFacebookName = false;
    });
}

// Stores the current state of a skin by replacing the record's entry with the same id, or by
// adding one when the player has none.
void OfflineValidationService::SaveSnakeSkin(const SnakeSkinItem& item) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr || item.itemDescription() == nullptr) return;
    // Writing a node reads the item only.
    std::unique_ptr<JsonNode> written = const_cast<SnakeSkinItem&>(item).WriteSaveData();
    std::unique_ptr<ItemNode> node(dynamic_cast<ItemNode*>(written.release()));
    if (node == nullptr) return;
    // The id is read from the description and the existing entry is matched on it, not on the uid.
    // Only the first entry with that id is replaced.
    const int32_t id = item.itemDescription()->id;
    bool replaced = false;
    if (user->items)
        for (auto& existing : *user->items)
            if (existing && existing->id == id) {
                // The move destroys the old node, so pointers to it obtained earlier are no longer
                // valid after this line.
                existing = std::move(node);
                // After the move the local pointer is empty. The flag keeps it from being passed
                // to AddItem below, and the break keeps a second match from being overwritten with
                // null.
                replaced = true;
                break;
            }
    if (!replaced) LocalUserNodeExtensions::AddItem(*user, std::move(node));
    Flush();
}

// ---- the match ----

std::shared_ptr<ValidationRequest> OfflineValidationService::EquipGameItems(const Description* powerUpDescription,
                                                                            const Description&,
                                                                            std::function<void()> done) {
    // Pays for the power-up taken into a match. The outcome of the payment is not reported to the
    // caller; a failure appears in the log only.
    LocalUserNode* user = localUserNode();
    if (user != nullptr) {
        // The cast yields null for a null pointer as well, which covers a match started without a
        // power-up: nothing is charged and the rest runs as usual.
        if (const auto* powerUp = dynamic_cast<const ItemDescription*>(powerUpDescription)) {
            // A power-up already held is used up first. The && evaluates its right side only when
            // that removal fails, so the price is charged only if there was none to take, and a
            // player with one in stock pays nothing.
            if (!LocalUserNodeExtensions::TryRemoveItem(*user, *powerUp, 1) &&
                !LocalUserNodeExtensions::DeductItemCost(*user, *powerUp))
                engine::Log::Warning("EquipGameItems: the power-up " + std::to_string(powerUp->id) + " could not be paid", "offline");
        }
        Flush();
    }
    // Scheduled outside the user test, so the caller's continuation is passed on whether or not
    // there was a record or the payment worked. The method itself returns null, so callers must
    // not rely on a request object to wait for or cancel.
    OfflineRequest::Create(kShortMinDelay, kShortMaxDelay, std::move(done));
    return nullptr;
}

// Writes the outcome of a match into the game equipment item. That item is the hand-over to
// GrantGameRewards, which reads it and then removes it, so this has to run first.
void OfflineValidationService::RegisterGameScore(const std::string& matchId,
                                                 const GameModeDescription& gameModeDescription,
                                                 const WagerDescription* wagerDescription, const GameScore& gameScore,
                                                 int32_t playerRank, const std::vector<TaskProgress>& taskProgresses) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    // The item does not exist after a grant, so it is normally created anew here for the next
    // match. Without its description in the database the score cannot be stored and the call ends
    // with a warning.
    auto* equipment = LocalUserNodeExtensions::FindItem<GameEquipmentItemNode>(*user);
    if (equipment == nullptr) {
        const auto* description = DescriptionDatabase::instance().FindDescription<GameEquipmentItemDescription>();
        if (description == nullptr) {
            engine::Log::Warning("RegisterGameScore: the database has no game equipment", "offline");
            return;
        }
        std::vector<ItemNode*> added = LocalUserNodeExtensions::AddItem(*user, *description, uidPool(), 1);
        // AddItem returns the nodes it touched. The first one is the new equipment, and the cast
        // guards against a description whose node has another type.
        equipment = added.empty() ? nullptr : dynamic_cast<GameEquipmentItemNode*>(added.front());
        if (equipment == nullptr) return;
    }
    equipment->matchId = matchId;
    equipment->modeId = gameModeDescription.id;
    equipment->rank = playerRank;
    // 0 stands for a match without a wager; the grant looks up a wager only for ids from 1 on.
    equipment->wagerId = wagerDescription != nullptr ? wagerDescription->id : 0;
    auto score = std::make_unique<GameScoreNode>();
    score->killCount = gameScore.killCount;
    score->killPelletCount = gameScore.killPelletCount;
    score->pelletNumCount = gameScore.pelletNumCount;
    score->pelletCountCumulative = gameScore.pelletCountCumulative;
    score->pelletCountMax = gameScore.pelletCountMax;
    score->tokenPelletCount = gameScore.tokenPelletCount;
    // Scores are appended to what the item already holds, so several reports before one grant add
    // up there.
    if (!equipment->scores) equipment->scores.emplace();
    equipment->scores->push_back(std::move(score));
    // Unlike the scores, the task progress is replaced on each call. A caller that reports more
    // than once must therefore pass the whole progress every time, as only the last list reaches
    // the grant.
    equipment->taskProgresses.emplace();
    for (const TaskProgress& progress : taskProgresses) equipment->taskProgresses->push_back(progress.WriteSaveData());
    Flush();
}

// Settles the match held in the equipment item: works out the rewards, applies them, updates tasks
// and statistics, and removes the item. The record changes at once; only the answer waits. The
// callback gets null when there was nothing valid to settle, so it must test its argument.
std::shared_ptr<IRequest> OfflineValidationService::GrantGameRewards(
    std::function<void(GrantGameRewardsValidationResultNode*)> callback) {
    std::shared_ptr<GrantGameRewardsValidationResultNode> result;
    LocalUserNode* user = localUserNode();
    GameEquipmentItemNode* equipment =
        user != nullptr ? LocalUserNodeExtensions::FindItem<GameEquipmentItemNode>(*user) : nullptr;
    // An equipment item without a match id, a mode or at least one score earns nothing. It is
    // still removed further down, so an incomplete item cannot linger into the next match.
    if (equipment != nullptr && !equipment->matchId.empty() && equipment->modeId >= 1 && equipment->scores &&
        !equipment->scores->empty()) {
        // Must come before the result is created. A reset removes the claim item, and the result
        // looks for that item to tell the mode whether the piggy bank was claimed.
        TryResetPiggyBank(*user);
        const auto* mode = dynamic_cast<const GameModeDescription*>(
            DescriptionDatabase::instance().FindDescription(equipment->modeId, engine::ClassOf<GameModeDescription>()));
        if (mode != nullptr) {
            // The result is complete before anything in its reward list is applied, so amounts are
            // worked out against the player's state as the match left it.
            result = CreateGrantGameRewardsResult(*equipment, *mode);
            ApplyTasksProgress(*user, *equipment);
            if (result->rewards)
                for (const auto& reward : *result->rewards) {
                    if (!reward) continue;
                    // The rewards are rebuilt from the answered nodes instead of being kept from
                    // the calculation. What the player receives is thus what the client is shown.
                    if (auto r = Reward::Create(*reward)) r->Apply(*user, uidPool());
                }
            UpdateGameStatistics(*user, *equipment, *mode);
        } else {
            engine::Log::Warning("GrantGameRewards: no game mode " + std::to_string(equipment->modeId), "offline");
        }
    }
    // Removal is what makes a grant a one-time event: a second call finds no equipment and answers
    // null. It comes after the last use of the pointer, which is invalid from here on.
    if (equipment != nullptr) LocalUserNodeExtensions::RemoveItem(*user, equipment);
    Flush();
    // The lambda shares ownership of the result, which keeps it alive until the delayed call. The
    // callback receives a plain pointer and must copy what it wants to keep.
    return OfflineRequest::Create(kLongMinDelay, kLongMaxDelay, [callback = std::move(callback), result] {
        if (callback) callback(result.get());
    });
}

// Works out what a match earned, but is more than a calculation: it also stores the boost record
// and adds a dropped chest to the player, so it may run only once per match. It dereferences the
// user without a test, which GrantGameRewards has made beforehand.
std::unique_ptr<GrantGameRewardsValidationResultNode> OfflineValidationService::CreateGrantGameRewardsResult(
    const GameEquipmentItemNode& equipment, const GameModeDescription& mode) {
    LocalUserNode& user = *localUserNode();
    DescriptionDatabase& db = DescriptionDatabase::instance();
    auto result = std::make_unique<GrantGameRewardsValidationResultNode>();
    result->scores.emplace();
    // Totals over all scores of the match are kept in 64 bits, so adding several large scores does
    // not overflow on the way.
    int64_t kills = 0;
    uint64_t killPellets = 0, cumulative = 0, tokenPellets = 0;
    if (equipment.scores)
        for (const auto& score : *equipment.scores) {
            if (!score) continue;
            // The result gets its own copies, because the equipment that owns the originals is
            // removed before the callback sees the result.
            result->scores->push_back(JsonNode::Create<GameScoreNode>(score->ToJSONString()));
            kills += score->killCount;
            killPellets += score->killPelletCount;
            cumulative += score->pelletCountCumulative;
            tokenPellets += score->tokenPelletCount;
        }
    const auto* profile = LocalUserNodeExtensions::FindItem<PlayerProfileItemNode>(user);
    // 0 when there is no profile. The skin lookup for the mastery reward then works with that id.
    const int32_t skinId = profile != nullptr ? profile->skinId : 0;
    // True while the player holds the claim item of the piggy bank. It is passed to the mode,
    // which decides the rewards with it.
    bool claimed = false;
    if (const auto* piggy = db.FindDescription<PiggyBankItemDescription>())
        claimed = piggy->piggyBankClaimItemDescription != nullptr &&
                  LocalUserNodeExtensions::FindItem(user, piggy->piggyBankClaimItemDescription->id) != nullptr;
    const uint32_t c = static_cast<uint32_t>(cumulative);
    std::vector<std::shared_ptr<const Reward>> rewards =
        mode.CreateRewards(ClampToInt32(kills), static_cast<uint32_t>(killPellets), static_cast<uint32_t>(tokenPellets),
                           skinId, claimed);
    // Player experience comes from the pellets summed over all scores, rounded up by
    // PelletExperience. No reward is added for 0, so the answer has no empty entry.
    if (const auto* level = dynamic_cast<const PlayerLevelItemDescription*>(FindItemDescription(GameModeDescription::PLAYER_LEVEL_ITEM_ID)))
        if (int32_t exp = PelletExperience(c, level->pelletPerExp); exp > 0)
            rewards.push_back(std::make_shared<ResourceReward>(level, exp));
    // The same pellets earn mastery for the equipped skin, at the mastery description's own rate.
    // Both experiences are added to the mode's rewards, not taken out of them.
    if (const auto* mastery = db.FindDescription<SnakeMasteryDescription>())
        if (int32_t exp = PelletExperience(c, mastery->pelletPerExp); exp > 0) {
            const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(
                db.FindDescription(skinId, engine::ClassOf<SnakeSkinItemDescription>()));
            rewards.push_back(std::make_shared<SnakeMasteryReward>(skin, exp));
        }
    result->rewards.emplace();
    for (const auto& reward : rewards)
        if (reward) result->rewards->push_back(RewardToNode(*reward));
    // A wager pays by final rank. Its rewards go into the same list, ahead of the pass
    // calculation, so tokens won by wager count towards pass experience as well.
    if (equipment.wagerId >= 1)
        if (const auto* wager = dynamic_cast<const WagerDescription*>(
                db.FindDescription(equipment.wagerId, engine::ClassOf<WagerDescription>())))
            for (const auto& reward : wager->CreateRewards(user, equipment.rank))
                if (reward) result->rewards->push_back(RewardToNode(*reward));

    // Pass experience from the match's tokens while the active pass has a level to reach.
    for (BattlePassItemDescription& pass : db.FindDescriptions<BattlePassItemDescription>()) {
        // Inactive passes are skipped. The loop leaves at the first active one whatever comes of
        // it, so at most one pass gains experience per match.
        if (!pass.IsActive(Now())) continue;
        // A player without a pass item yet is treated as being on level 0. The item is not created
        // here; that is left to the reward when it is applied.
        const auto* held = LocalUserNodeExtensions::FindItem<BattlePassItemNode>(
            user, [&pass](const BattlePassItemNode& n) { return n.id == pass.id; });
        if (pass.GetNextLevelDescription(held != nullptr ? held->level : 0) == nullptr) break;
        // Counts the tokens of all entries gathered so far, whichever source they came from.
        int64_t tokens = 0;
        for (const auto& reward : *result->rewards)
            if (const auto* r = dynamic_cast<const ResourceRewardNode*>(reward.get());
                r != nullptr && r->id == GameModeDescription::TOKEN_CURRENCY_ID)
                tokens += r->count;
        // Rounded down, in contrast to the pellet experience: 25 tokens at 0.5 per token give
        // 12.5, so 12 points. Less than one whole point adds no entry.
        const float exp = std::floor(static_cast<float>(tokens) * pass.expPerToken);
        if (exp >= 1.0f) {
            auto node = std::make_unique<ResourceRewardNode>();
            node->id = pass.id;
            node->count = exp >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(exp);
            result->rewards->push_back(std::move(node));
        }
        break;
    }

    // The progress report names the board's tasks before the progress is applied.
    result->taskProgresses.emplace();
    if (equipment.taskProgresses) {
        // Reported progress is limited to tasks that sit in a slot of the board. Without a board
        // the list in the answer stays empty.
        const auto* board = LocalUserNodeExtensions::FindItem<TaskBoardItemNode>(user);
        for (const auto& progress : *equipment.taskProgresses) {
            if (!progress || board == nullptr || !board->slots) continue;
            bool onBoard = false;
            for (const auto& slot : *board->slots)
                if (slot && slot->task && slot->task->id == progress->id) onBoard = true;
            if (!onBoard) continue;
            // Several progress entries for one task are merged into one, so 3 and then 2 for the
            // same id are answered as a single entry of 5.
            TaskProgressNode* entry = nullptr;
            for (auto& r : *result->taskProgresses)
                if (r->id == progress->id) entry = r.get();
            if (entry == nullptr) {
                entry = result->taskProgresses->emplace_back(std::make_unique<TaskProgressNode>()).get();
                entry->id = progress->id;
            }
            entry->count = ClampToInt32(static_cast<int64_t>(entry->count) + progress->count);
        }
    }
    // Needs the finished reward list: a reward appended after this call would be missing from what
    // the boost pays.
    RecordBoost(user, equipment.matchId, *result);
    // The chest goes straight into the record and is answered in its own fields. It is not part of
    // the reward list, so GrantGameRewards does not add it a second time.
    DropChest(user, equipment, mode, *result);
    return result;
}

// Remembers the boosted amounts of this match so that ClaimBoostGameRewards can pay them later.
// Nothing is granted here. There is one record per player, overwritten by each settled match.
void OfflineValidationService::RecordBoost(LocalUserNode& user, const std::string& matchId,
                                           const GrantGameRewardsValidationResultNode& result) {
    const auto* boost = DescriptionDatabase::instance().FindDescription<BoostVideoAdItemDescription>();
    if (boost == nullptr) return;
    auto* record = LocalUserNodeExtensions::FindOrCreateItem<BoostVideoAdItemNode>(user, *boost, uidPool());
    if (record == nullptr) return;
    record->matchId = matchId;
    // Starts from an empty list, which drops the amounts of the match before even when this one
    // has nothing eligible.
    record->rewards.emplace();
    if (!result.rewards) return;
    for (const auto& reward : *result.rewards) {
        const auto* resource = dynamic_cast<const ResourceRewardNode*>(reward.get());
        // Mastery is excluded explicitly, so it is left out even if its node also passes as a
        // resource node.
        if (resource == nullptr || dynamic_cast<const SnakeMasteryRewardNode*>(reward.get()) != nullptr) continue;
        // Only items the boost description lists take part, matched by id because the result holds
        // nodes rather than descriptions.
        const bool eligible = std::any_of(boost->eligibleItems.begin(), boost->eligibleItems.end(),
                                          [&](const ItemDescription* d) { return d != nullptr && d->id == resource->id; });
        if (!eligible) continue;
        // Single precision, then to the nearest integer with halves to the even neighbour.
        const float boosted = std::nearbyint(boost->boostFactor * static_cast<float>(resource->count));
        auto node = std::make_unique<ResourceRewardNode>();
        node->id = resource->id;
        // With a factor of 1.5, a count of 3 gives 4.5 and becomes 4, while 5 gives 7.5 and
        // becomes 8. Values outside int32_t are pinned to its ends before the cast, since
        // converting them would be undefined; the negated test sends NaN to INT32_MIN.
        node->count = !(boosted > -2147483520.0f) ? INT32_MIN
                      : boosted >= 2147483520.0f  ? INT32_MAX
                                                  : static_cast<int32_t>(boosted);
        record->rewards->push_back(std::move(node));
    }
}

// Decides on the chest of a match, at most one. The sources are tried in order: the mode's
// guaranteed entries, then a random test, then its regular predefined entries, and finally the
// chest bucket. The first that delivers ends the search.
void OfflineValidationService::DropChest(LocalUserNode& user, const GameEquipmentItemNode& equipment,
                                         const GameModeDescription& mode,
                                         GrantGameRewardsValidationResultNode& result) {
    DescriptionDatabase& db = DescriptionDatabase::instance();
    // A full queue ends the matter before any counter moves or anything is drawn, so the player's
    // place in the predefined sequence is not used up by a chest there is no room for.
    if (const auto* queue = db.FindDescription<ChestQueueDescription>())
        if (static_cast<int64_t>(LocalUserNodeExtensions::FindItems<QueuedChestItemNode>(user).size()) >=
            queue->slotCount)
            return;
    // The first reward of an entry as a queued chest added to the user; none when it is not one.
    auto addQueuedChest = [&](const RewardsDescription& entry) -> QueuedChestItemNode* {
        // Only the first drawn reward matters, and exactly one chest is added whatever count the
        // reward carries.
        std::vector<std::shared_ptr<const Reward>> drawn = entry.CreateRewards(user);
        if (drawn.empty()) return nullptr;
        const auto* resource = dynamic_cast<const ResourceReward*>(drawn.front().get());
        // The type is checked before AddItem, so an entry holding something else leaves the record
        // unchanged.
        if (resource == nullptr ||
            dynamic_cast<const QueuedChestItemDescription*>(resource->resourceItemDescription()) == nullptr)
            return nullptr;
        // The returned pointer refers to the node inside the record, and the result later copies
        // from it.
        std::vector<ItemNode*> added =
            LocalUserNodeExtensions::AddItem(user, *resource->resourceItemDescription(), uidPool(), 1);
        return added.empty() ? nullptr : dynamic_cast<QueuedChestItemNode*>(added.front());
    };
    auto predefinedResult = [&](QueuedChestItemNode* chest) {
        // Called after the chest was added, so the copy shows it as it stands in the record.
        result.predefinedQueuedChests.emplace();
        result.predefinedQueuedChests->push_back(JsonNode::Create<QueuedChestItemNode>(chest->ToJSONString()));
    };
    PredefinedRewardsItemNode* predefined = nullptr;
    if (mode.predefinedRewards != nullptr) {
        predefined = LocalUserNodeExtensions::FindOrCreateItem<PredefinedRewardsItemNode>(user, *mode.predefinedRewards,
                                                                                          uidPool());
        if (predefined != nullptr) {
            const auto& guaranteed = mode.predefinedRewards->guaranteedRewards;
            // One counter runs through both predefined lists: first the guaranteed entries, then
            // the regular ones. The range test also covers a negative count from a save.
            const int32_t index = predefined->rewardedCount;
            if (index >= 0 && index < static_cast<int32_t>(guaranteed.size())) {
                // The entry is taken even when it holds no chest, as the counter only grows.
                QueuedChestItemNode* chest = addQueuedChest(guaranteed[static_cast<size_t>(index)]);
                if (chest != nullptr) {
                    ++predefined->rewardedCount;
                    predefinedResult(chest);
                    return;
                }
            }
        }
    }
    // The guaranteed entries have returned before this point and so do not depend on chance.
    // Everything below does.
    if (!mode.GetRandomChestDrop(equipment)) return;
    if (predefined != nullptr) {
        const auto& guaranteed = mode.predefinedRewards->guaranteedRewards;
        const auto& regular = mode.predefinedRewards->rewards;
        // Turns the shared counter into a place in the regular list: with 3 guaranteed entries and
        // a counter of 4, the index is 1. Both sides are signed 64-bit because subtracting an
        // unsigned size would turn a negative difference into a huge index.
        const int64_t index = static_cast<int64_t>(predefined->rewardedCount) - static_cast<int64_t>(guaranteed.size());
        if (index >= 0 && index < static_cast<int64_t>(regular.size())) {
            // Counted before the draw, so an entry that yields no chest is passed over and this
            // drop falls through to the bucket.
            ++predefined->rewardedCount;
            if (QueuedChestItemNode* chest = addQueuedChest(regular[static_cast<size_t>(index)])) {
                predefinedResult(chest);
                return;
            }
        }
    }
    // Last source, reached when the predefined sequence is absent, used up or gave no chest.
    if (mode.chestBucketRewards == nullptr) return;
    if (auto entry = CreateChestRewardEntryNode(user, *mode.chestBucketRewards)) {
        result.bucketRewardEntries.emplace();
        result.bucketRewardEntries->push_back(std::move(entry));
    }
}

// Picks the next entry of a chest bucket, adds its first reward to the player and answers the
// entry's id with a copy of the chest. Null means that no entry could be picked.
std::unique_ptr<ChestRewardEntryNode> OfflineValidationService::CreateChestRewardEntryNode(
    LocalUserNode& user, const BucketRewardsItemDescription& bucketDescription) {
    // The bucket's state is an item in the player's record, created on first use, so it is kept
    // across matches and sessions by the save.
    auto* bucket = LocalUserNodeExtensions::FindOrCreateItem<BucketRewardsItemNode>(user, bucketDescription, uidPool());
    if (bucket == nullptr) return nullptr;
    const BucketRewardsEntryDescription* entry = BucketRewardsItemNodeExtensions::PickNextRewardsEntry(*bucket);
    if (entry == nullptr) return nullptr;
    auto entryNode = std::make_unique<ChestRewardEntryNode>();
    // The id is answered even when the entry yields no chest; queuedChest then stays null and the
    // client has to allow for that.
    entryNode->entryId = entry->id;
    std::vector<std::shared_ptr<const Reward>> drawn = entry->CreateRewards(user);
    if (!drawn.empty())
        if (const auto* resource = dynamic_cast<const ResourceReward*>(drawn.front().get());
            resource != nullptr && resource->resourceItemDescription() != nullptr) {
            // One piece of whatever item the reward names is added. Only the answer depends on it
            // being a queued chest.
            std::vector<ItemNode*> added =
                LocalUserNodeExtensions::AddItem(user, *resource->resourceItemDescription(), uidPool(), 1);
            if (!added.empty())
                if (auto* chest = dynamic_cast<QueuedChestItemNode*>(added.front()))
                    entryNode->queuedChest = JsonNode::Create<QueuedChestItemNode>(chest->ToJSONString());
        }
    return entryNode;
}

// Opens a new piggy bank period when the last one is over. While a period is running, or when no
// window is open, the bank keeps its content.
void OfflineValidationService::TryResetPiggyBank(LocalUserNode& user) {
    const auto* description = DescriptionDatabase::instance().FindDescription<PiggyBankItemDescription>();
    if (description == nullptr) return;
    auto* bank = LocalUserNodeExtensions::FindOrCreateItem<PiggyBankItemNode>(user, *description, uidPool());
    if (bank == nullptr) return;
    const DateTime now = Now();
    // An active appointment means the present period still counts, so neither the savings nor the
    // claim item may be touched.
    if (bank->appointment && AppointmentNodeExtensions::IsActive(*bank->appointment, now)) return;
    std::optional<DateTime> start;
    // Two answers come back: the length in seconds as the return value and the start of the window
    // through the pointer. The length means something only if a start was set.
    const float duration = description->GetDuration(now, &start);
    // Outside every window there is no new window to open: the bank stays as it is.
    if (!start) return;
    if (description->piggyBankClaimItemDescription != nullptr) {
        // The claim item belongs to the period that ended. Left in place, it would make the new
        // period look claimed to CreateGrantGameRewardsResult.
        const int32_t claimId = description->piggyBankClaimItemDescription->id;
        LocalUserNodeExtensions::RemoveItems<ItemNode>(user,
                                                       [claimId](const ItemNode& n) -> bool { return n.id == claimId; });
    }
    SetStackCount(*bank, 0);
    bank->appointment = std::make_unique<AppointmentNode>();
    // The period begins with the window itself and not with the time of this call, so a player who
    // returns late does not get a longer one.
    bank->appointment->startTime = start->ToUnixMilliseconds();
    // Descriptions count in seconds and appointments in milliseconds: 3600 becomes 3,600,000.
    bank->appointment->duration = duration * 1000.0f;
}

// Adds the match's progress to the tasks on the board. It neither completes nor pays them; that is
// CompleteTask.
void OfflineValidationService::ApplyTasksProgress(LocalUserNode& user, const GameEquipmentItemNode& equipment) {
    auto* board = LocalUserNodeExtensions::FindItem<TaskBoardItemNode>(user);
    if (board == nullptr || !board->slots || !equipment.taskProgresses) return;
    const DateTime now = Now();
    for (const auto& progress : *equipment.taskProgresses) {
        if (!progress) continue;
        for (auto& slot : *board->slots) {
            if (!slot || !slot->task || slot->task->id != progress->id) continue;
            // An active appointment means the slot is still cooling down, as after DiscardTask,
            // and its task collects nothing yet.
            if (slot->appointment && AppointmentNodeExtensions::IsActive(*slot->appointment, now)) break;
            const auto* task = dynamic_cast<const TaskDescription*>(
                DescriptionDatabase::instance().FindDescription(progress->id, engine::ClassOf<TaskDescription>()));
            // A task missing from the database has no known target, so its count is limited only
            // by the range of int32_t.
            const int64_t target = task != nullptr ? task->count : INT32_MAX;
            // Progress stops at the target: 8 of 10 plus 5 gives 10. The sum is made in 64 bits,
            // so it cannot overflow before it is capped.
            slot->task->count = ClampToInt32(std::min<int64_t>(static_cast<int64_t>(slot->task->count) + progress->count, target));
            // One progress entry is credited to one slot, the first that holds the task.
            break;
        }
    }
}

// Adds a settled match to the lifetime statistics. A player without the statistics item is left
// without one, and the match goes uncounted.
void OfflineValidationService::UpdateGameStatistics(LocalUserNode& user, const GameEquipmentItemNode& equipment,
                                                    const GameModeDescription& mode) {
    auto* stats = LocalUserNodeExtensions::FindItem<GameStatisticsItemNode>(user);
    if (stats == nullptr) return;
    // The best single score of the match. The totals add scores up, whereas the record below
    // compares individual ones.
    uint32_t pelletMax = 0;
    int64_t kills = stats->totalKillCount;
    if (equipment.scores)
        for (const auto& s : *equipment.scores) {
            if (!s) continue;
            kills += s->killCount;
            stats->totalPelletCount += s->pelletCountCumulative;
            stats->totalPelletNumCount += s->pelletNumCount;
            pelletMax = std::max(pelletMax, s->pelletCountMax);
        }
    stats->totalKillCount = ClampToInt32(kills);
    // The endless mode keeps a best pellet count, while the two ranked modes count placings. Other
    // modes change only the totals above.
    if (mode.gameMode == GameMode::EndlessMode) {
        stats->classicPelletCountMax = std::max(stats->classicPelletCountMax, pelletMax);
    } else if (equipment.rank <= 3) {
        // A win is also a top-three finish, so rank 1 raises both counters and ranks 2 and 3 only
        // the first.
        if (mode.gameMode == GameMode::DaruzIdezaz) {
            ++stats->royaleTopThreeCount;
            if (equipment.rank == 1) ++stats->royaleWinCount;
        } else if (mode.gameMode == GameMode::DeathMatch) {
            ++stats->deathmatchTopThreeCount;
            if (equipment.rank == 1) ++stats->deathmatchWinCount;
        }
    }
}

// Buys one item at the price in its own description. The caller is not told whether it worked; a
// refused purchase shows up in the log only.
void OfflineValidationService::BuyCardItem(const Description& description) {
    LocalUserNode* user = localUserNode();
    const auto* item = dynamic_cast<const ItemDescription*>(&description);
    if (user == nullptr || item == nullptr) return;
    // Nothing is taken or given when the price cannot be paid whole.
    if (!LocalUserNodeExtensions::DeductItemCost(*user, *item)) {
        engine::Log::Warning("BuyCardItem: the price of " + std::to_string(item->id) + " cannot be paid", "offline");
        return;
    }
    LocalUserNodeExtensions::AddItem(*user, *item, uidPool(), 1);
    Flush();
}

// Charges the entry price of a wager. Nothing is stored about it here: the wager reaches the
// reward calculation by its id through RegisterGameScore. A failed payment is logged and leaves
// the record as it was.
void OfflineValidationService::PayWager(const Description& description) {
    LocalUserNode* user = localUserNode();
    const auto* wager = dynamic_cast<const ItemDescription*>(&description);
    if (user == nullptr || wager == nullptr) return;
    if (!LocalUserNodeExtensions::DeductItemCost(*user, *wager)) {
        engine::Log::Warning("PayWager: the price of the wager " + std::to_string(wager->id) + " cannot be paid",
                             "offline");
        return;
    }
    Flush();
}

// Counts a started match in the statistics of its mode, whether or not it is ever finished. Modes
// without a counter change nothing.
void OfflineValidationService::StartGame(const GameModeDescription* mode) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr || mode == nullptr) return;
    if (auto* stats = LocalUserNodeExtensions::FindItem<GameStatisticsItemNode>(*user)) {
        // Stays at INT32_MAX once it gets there, as going past it would be signed overflow, which
        // is undefined.
        auto count = [](int32_t& n) { n = n < INT32_MAX ? n + 1 : n; };
        switch (mode->gameMode) {
            case GameMode::DaruzIdezaz: count(stats->royalePlayCount); break;
            case GameMode::DeathMatch: count(stats->deathmatchPlayCount); break;
            case GameMode::EndlessMode: count(stats->classicPlayCount); break;
            default: break;
        }
    }
    Flush();
}

// ---- progression ----

std::shared_ptr<IRequest> OfflineValidationService::LevelUpPlayer(
    std::function<void(LevelUpValidationResultNode*)> callback) {
    auto result = std::make_shared<LevelUpValidationResultNode>();
    result->rewardItems.emplace();
    LocalUserNode* user = localUserNode();
    const auto* description = dynamic_cast<const PlayerLevelItemDescription*>(FindItemDescription(GameModeDescription::PLAYER_LEVEL_ITEM_ID));
    auto* node = user != nullptr ? LocalUserNodeExtensions::FindItem<PlayerLevelItemNode>(*user) : nullptr;
    if (node != nullptr && description != nullptr) {
        // No description for the current level means there is nothing to complete, so level and
        // experience stay.
        if (const PlayerLevelDescription* level = description->GetLevelDescription(node->level)) {
            // Surplus experience carries over: 130 points on a level that costs 100 leave 30 for
            // the next. A shortfall ends at 0 rather than below.
            SetStackCount(*node, std::max(0, GetItemNodeCount(*node) - level->exp));
            ++node->level;
            *result->rewardItems = AddRewardItems(*user, level->rewards);
        }
    }
    Flush();
    // The record has already changed and a save has been asked for. Only the answer waits, and the
    // lambda keeps it alive until then.
    return OfflineRequest::Create(kShortMinDelay, kShortMaxDelay, [callback = std::move(callback), result] {
        if (callback) callback(result.get());
    });
}

// The same step for a skin's mastery. Level and experience live in a component of the skin item,
// and the levels come from the component description of that skin.
std::shared_ptr<IRequest> OfflineValidationService::LevelUpSnake(
    const Description& snakeSkinDescription, std::function<void(LevelUpValidationResultNode*)> callback) {
    auto result = std::make_shared<LevelUpValidationResultNode>();
    result->rewardItems.emplace();
    LocalUserNode* user = localUserNode();
    const auto* skin = dynamic_cast<const ItemDescription*>(&snakeSkinDescription);
    const auto* ladder = skin != nullptr ? skin->FindComponentDescription<SnakeMasteryComponentDescription>() : nullptr;
    // The player must hold the skin. Otherwise node and component stay null and the answer is an
    // empty list.
    ItemNode* node = user != nullptr && skin != nullptr ? LocalUserNodeExtensions::FindItem(*user, skin->id) : nullptr;
    auto* mastery = node != nullptr ? ItemNodeExtensions::FindComponent<SnakeMasteryComponentNode>(*node) : nullptr;
    if (ladder != nullptr && mastery != nullptr) {
        const SnakeMasteryLevelDescription* current = ladder->GetLevelDescription(mastery->level);
        const SnakeMasteryLevelDescription* next = ladder->GetNextLevelDescription(mastery->level);
        // The top level has no next level to reach: nothing changes.
        if (current != nullptr && next != nullptr) {
            // Carries surplus experience over in the way LevelUpPlayer does.
            mastery->exp = std::max(0, mastery->exp - current->exp);
            // Takes the number from the next description instead of adding one, so levels need not
            // be numbered without gaps. The rewards still come from the level just completed.
            mastery->level = next->level;
            *result->rewardItems = AddRewardItems(*user, current->rewards);
        }
    }
    Flush();
    return OfflineRequest::Create(kLongMinDelay, kLongMaxDelay, [callback = std::move(callback), result] {
        if (callback) callback(result.get());
    });
}

// Marks a tutorial as completed and stores the items it gave. The items arrive ready-made from the
// caller, so no rewards are drawn here.
void OfflineValidationService::CompleteTutorial(const TutorialDescription& tutorialDescription,
                                                const std::vector<std::shared_ptr<BaseItem>>& rewardedItems) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    // The state item is created with the first completed tutorial. If its description is missing,
    // the completion is not recorded but the items are still given.
    auto* state = LocalUserNodeExtensions::FindItem<TutorialStateItemNode>(*user);
    if (state == nullptr)
        if (const auto* d = DescriptionDatabase::instance().FindDescription<TutorialStateItemDescription>())
            state = LocalUserNodeExtensions::FindOrCreateItem<TutorialStateItemNode>(*user, *d, uidPool());
    if (state != nullptr) {
        if (!state->completedIds) state->completedIds.emplace();
        // The id is appended without looking for an earlier one and the items are added on each
        // call, so this is to be called once per tutorial.
        state->completedIds->push_back(tutorialDescription.id);
    }
    for (const auto& item : rewardedItems)
        if (item) LocalUserNodeExtensions::AddItem(*user, *item);
    Flush();
}

// Common way to pay out a rewards description: draws its rewards, applies each to the record and
// returns copies carrying the granted amounts for an answer. Callers without an answer ignore the
// list. It does not save, so the caller must Flush afterwards.
std::vector<std::unique_ptr<ItemNode>> OfflineValidationService::AddRewardItems(LocalUserNode& user,
                                                                               const RewardsDescription& rewards) {
    std::vector<std::unique_ptr<ItemNode>> granted;
    // The rewards are drawn once and that same set is both applied and reported. Drawing again for
    // the answer could give a different set.
    for (const auto& reward : rewards.CreateRewards(user)) {
        if (!reward) continue;
        // Apply returns the record's own nodes. They are copied right away, and no pointer into
        // the record leaves this method.
        for (ItemNode* touched : reward->Apply(user, uidPool()))
            if (touched != nullptr)
                if (auto copy = GrantedNode(*touched, reward->count)) granted.push_back(std::move(copy));
    }
    return granted;
}

// ---- tasks ----

TaskBoardItemNode* OfflineValidationService::GetTaskBoard(LocalUserNode& user) {
    // An existing board is returned as saved. Its slots are filled up only when the board is first
    // created.
    if (auto* board = LocalUserNodeExtensions::FindItem<TaskBoardItemNode>(user)) return board;
    const auto* description = DescriptionDatabase::instance().FindDescription<TaskBoardItemDescription>();
    if (description == nullptr) return nullptr;
    auto* board = LocalUserNodeExtensions::FindOrCreateItem<TaskBoardItemNode>(user, *description, uidPool());
    if (board == nullptr) return nullptr;
    if (!board->slots) board->slots.emplace();
    // Gives a new board as many slots as the description has. They start without a task, with the
    // cooldown length set but no start time.
    while (board->slots->size() < description->slots.size()) {
        auto slot = std::make_unique<TaskSlotNode>();
        slot->appointment = std::make_unique<AppointmentNode>();
        slot->appointment->duration = static_cast<float>(description->skipCooldownDuration) * 1000.0f;
        board->slots->push_back(std::move(slot));
    }
    return board;
}

// Checked access to a slot by its index from 0. Null stands for a missing user or board, or an
// index out of range, and those cases are logged once here so that callers can simply return. A
// slot it returns has an appointment.
TaskSlotNode* OfflineValidationService::GetSlot(int32_t slotId) {
    LocalUserNode* user = localUserNode();
    TaskBoardItemNode* board = user != nullptr ? GetTaskBoard(*user) : nullptr;
    if (board == nullptr || !board->slots || slotId < 0 || static_cast<size_t>(slotId) >= board->slots->size()) {
        engine::Log::Warning("task board: no slot " + std::to_string(slotId), "offline");
        return nullptr;
    }
    TaskSlotNode* slot = (*board->slots)[static_cast<size_t>(slotId)].get();
    // An old or partial save may lack the appointment. Filling it in lets SkipTask and
    // SkipTaskWithAd use it without a test.
    if (slot != nullptr && !slot->appointment) slot->appointment = std::make_unique<AppointmentNode>();
    return slot;
}

// Records in the player's bucket item that this task was taken from it. The task itself is put
// into a slot by the callers.
void OfflineValidationService::PickTask(LocalUserNode& user, const Description& bucket, int32_t taskId) {
    const auto* description = dynamic_cast<const ItemDescription*>(&bucket);
    if (description == nullptr) return;
    if (auto* node = LocalUserNodeExtensions::FindOrCreateItem<BucketItemNode>(user, *description, uidPool()))
        BucketItemNodeExtensions::PickEntry<TaskBucketEntryDescription>(*node, taskId);
}

namespace {
// Length of the cooldown in the milliseconds that appointments use; 0 without a board description,
// so a discarded task then has no waiting time.
float CooldownMilliseconds() {
    const auto* board = DescriptionDatabase::instance().FindDescription<TaskBoardItemDescription>();
    return board != nullptr ? static_cast<float>(board->skipCooldownDuration) * 1000.0f : 0.0f;
}
// Puts a task into a slot with its progress at the start and no cooldown running: the length is
// set, but the start time is left alone. DiscardTask is the case that sets one.
void StartTaskInSlot(TaskSlotNode& slot, int32_t taskId) {
    slot.task = std::make_unique<TaskNode>();
    slot.task->id = taskId;
    slot.appointment = std::make_unique<AppointmentNode>();
    slot.appointment->duration = CooldownMilliseconds();
}
}  // namespace

// Fills a slot with a task chosen by the caller. A task already there is replaced along with its
// progress, and without a reward.
void OfflineValidationService::StartTask(int32_t slotId, const Description& bucket, int32_t taskId) {
    TaskSlotNode* slot = GetSlot(slotId);
    if (slot == nullptr) return;
    // The user can be dereferenced here because GetSlot returns a slot only when there is one.
    PickTask(*localUserNode(), bucket, taskId);
    StartTaskInSlot(*slot, taskId);
    Flush();
}

// Swaps a task for another at the cost of a wait. The next task is in the slot at once, but the
// cooldown started here keeps ApplyTasksProgress from crediting it until the time is over or
// skipped.
void OfflineValidationService::DiscardTask(int32_t slotId, const Description& bucket, int32_t nextTaskId) {
    TaskSlotNode* slot = GetSlot(slotId);
    if (slot == nullptr) return;
    PickTask(*localUserNode(), bucket, nextTaskId);
    slot->task = std::make_unique<TaskNode>();
    slot->task->id = nextTaskId;
    slot->appointment = std::make_unique<AppointmentNode>();
    slot->appointment->duration = CooldownMilliseconds();
    // This start time sets a discard apart from StartTask and CompleteTask, after which the new
    // task collects progress straight away.
    slot->appointment->startTime = Now().ToUnixMilliseconds();
    Flush();
}

// Pays for the task in the slot and puts the next one in its place. The count is not compared with
// the target here, so the caller must call it for finished tasks only.
void OfflineValidationService::CompleteTask(int32_t slotId, const Description& bucket, int32_t nextTaskId) {
    TaskSlotNode* slot = GetSlot(slotId);
    if (slot == nullptr) return;
    LocalUserNode& user = *localUserNode();
    PickTask(user, bucket, nextTaskId);
    // The finished task has to be paid before StartTaskInSlot replaces it, because its id is what
    // leads to the rewards. An empty slot or an unknown task pays nothing but still gets the next
    // one.
    if (slot->task)
        if (const auto* task = dynamic_cast<const TaskDescription*>(
                DescriptionDatabase::instance().FindDescription(slot->task->id, engine::ClassOf<TaskDescription>())))
            AddRewardItems(user, task->rewards);
    StartTaskInSlot(*slot, nextTaskId);
    Flush();
}

// Ends a slot's cooldown for a price that depends on the time left.
void OfflineValidationService::SkipTask(int32_t slotId) {
    TaskSlotNode* slot = GetSlot(slotId);
    if (slot == nullptr) return;
    const DateTime now = Now();
    // A cooldown that has already run out costs nothing; the slot is only marked.
    if (!AppointmentNodeExtensions::IsCompleted(*slot->appointment, now)) {
        const auto* board = DescriptionDatabase::instance().FindDescription<TaskBoardItemDescription>();
        // The board may bring its own prices; without them the general ones for appointments
        // apply.
        const AppointmentCostDescription* pricing = board != nullptr ? board->skipCostDescription : nullptr;
        if (pricing == nullptr) pricing = AppointmentCostDescription::GetDefault();
        // Both times are in milliseconds and the price is asked in seconds. Of 1,800,000 with
        // 600,000 elapsed, 1,200,000 are left, which is 1200 seconds. The lower bound of 0 avoids
        // a negative time.
        const double left =
            std::max(0.0, static_cast<double>(slot->appointment->duration) -
                              AppointmentNodeExtensions::GetElapsedTimeMilliseconds(*slot->appointment, now));
        // Without prices, or when there is no cost for this time, the skip is free.
        if (pricing != nullptr)
            if (std::optional<CostsDescription> cost = pricing->GetCost(static_cast<float>(left / 1000.0)))
                if (!LocalUserNodeExtensions::DeductCosts(*localUserNode(), *cost)) {
                    engine::Log::Warning("SkipTask: the skip of slot " + std::to_string(slotId) + " cannot be paid",
                                         "offline");
                    // Leaves before the mark is set, so an unpaid skip changes neither the slot
                    // nor the player's items.
                    return;
                }
    }
    // The appointment is kept and only marked, so its start time and length remain in the save.
    slot->appointment->skipped = true;
    Flush();
}

// The same mark as in SkipTask, but without a price. Whether an advert was really watched is the
// caller's business.
void OfflineValidationService::SkipTaskWithAd(int32_t slotId) {
    TaskSlotNode* slot = GetSlot(slotId);
    if (slot == nullptr) return;
    slot->appointment->skipped = true;
    Flush();
}

// ---- the weekly challenge ----

void OfflineValidationService::StartChallenge(int64_t startTime) {
    if (offlineChallengeService_ != nullptr) offlineChallengeService_->GenerateSeed();
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    auto* weekly = LocalUserNodeExtensions::FindItem<WeeklyChallengeItemNode>(*user);
    // The weekly item is created with the first challenge. Without its description only the seed
    // changes.
    if (weekly == nullptr)
        if (const auto* d = DescriptionDatabase::instance().FindDescription<WeeklyChallengeItemDescription>())
            weekly = LocalUserNodeExtensions::FindOrCreateItem<WeeklyChallengeItemNode>(*user, *d, uidPool());
    if (weekly != nullptr) {
        weekly->startTime = startTime;
        weekly->points = 0;
    }
    Flush();
}

// Closes a week by freezing its standings in a snapshot and leaving a pending prize item to be
// claimed later. The start time is the key that ties week, snapshot and prize together.
void OfflineValidationService::EndChallenge(int64_t startTime) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    // A week ends once: a repeated end stores no second snapshot nor a second prize.
    const bool pending = LocalUserNodeExtensions::FindItem<WeeklyChallengePendingPrizeItemNode>(
                             *user, [startTime](const WeeklyChallengePendingPrizeItemNode& n) {
                                 return n.startTime == startTime;
                             }) != nullptr;
    if (!pending) {
        if (offlineChallengeService_ != nullptr) offlineChallengeService_->AddSnapshot(startTime);
        if (const auto* d = DescriptionDatabase::instance().FindDescription<WeeklyChallengePendingPrizeItemDescription>()) {
            // One prize item is added per week and stamped with its start time, by which the test
            // above and the claim methods find it.
            std::vector<ItemNode*> added = LocalUserNodeExtensions::AddItem(*user, *d, uidPool(), 1);
            if (!added.empty())
                if (auto* prize = dynamic_cast<WeeklyChallengePendingPrizeItemNode*>(added.front()))
                    prize->startTime = startTime;
        }
    }
    // A start time of 0 leaves the weekly item without a running week. This also happens on a
    // repeated end.
    if (auto* weekly = LocalUserNodeExtensions::FindItem<WeeklyChallengeItemNode>(*user)) weekly->startTime = 0;
    Flush();
}

// Drops the snapshot and the pending prize of a week without paying anything. The claim methods
// are the ones that pay.
void OfflineValidationService::RemoveChallengePendingPrize(int64_t startTime) {
    if (offlineChallengeService_ != nullptr) offlineChallengeService_->RemoveSnapshot(startTime);
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    if (auto* prize = LocalUserNodeExtensions::FindItem<WeeklyChallengePendingPrizeItemNode>(
            *user, [startTime](const WeeklyChallengePendingPrizeItemNode& n) { return n.startTime == startTime; }))
        LocalUserNodeExtensions::RemoveItem(*user, prize);
    Flush();
}

namespace {
// Dense ranking by points from 1, equal points sharing a rank; 0 when the user is not listed.
int32_t PlayerRank(const WeeklyChallengeLeaderboardNode& leaderboard, const std::string& userId) {
    if (!leaderboard.scores) return 0;
    // Finds the user's own entry first, since the others are compared with its points. If the id
    // is listed more than once, the last entry counts.
    const SocialLeaderboardNode* own = nullptr;
    for (const auto& score : *leaderboard.scores)
        if (score && score->userId && *score->userId == userId) own = score.get();
    if (own == nullptr) return 0;
    // Gathers the points above the user's own and counts the different values: with 900, 700, 700
    // and 500 on the board, a player with 500 has two values above and gets rank 3.
    std::vector<int32_t> above;
    for (const auto& score : *leaderboard.scores)
        if (score && score->points > own->points) above.push_back(score->points);
    // std::unique only drops equal neighbours, so the values have to be sorted before it.
    std::sort(above.begin(), above.end());
    above.erase(std::unique(above.begin(), above.end()), above.end());
    return static_cast<int32_t>(above.size()) + 1;
}
}  // namespace

// Pays the prize of a finished week from the rank in the given leaderboard. The callback runs
// before this method returns and gets a pointer to a local result, so it must copy what it wants
// to keep.
void OfflineValidationService::ClaimChallengePendingPrize(
    int64_t startTime, const WeeklyChallengeLeaderboardNode& leaderboardNode,
    std::function<void(ClaimChallengePendingPrizeValidationResultNode*)> callback) {
    ClaimChallengePendingPrizeValidationResultNode result;
    result.rewardItems.emplace();
    LocalUserNode* user = localUserNode();
    if (user != nullptr) {
        if (offlineChallengeService_ != nullptr) offlineChallengeService_->RemoveSnapshot(startTime);
        const int32_t rank = PlayerRank(leaderboardNode, user->userId.value_or(std::string()));
        const auto* weekly = DescriptionDatabase::instance().FindDescription<WeeklyChallengeItemDescription>();
        // Rank 0, for a user who is not listed, and ranks without a prize give an empty list. The
        // pending item is removed all the same, so the week counts as settled.
        if (rank >= 1 && weekly != nullptr)
            if (const RewardsDescription* prize = weekly->GetRewardsDescription(rank))
                *result.rewardItems = AddRewardItems(*user, *prize);
        if (auto* pending = LocalUserNodeExtensions::FindItem<WeeklyChallengePendingPrizeItemNode>(
                *user, [startTime](const WeeklyChallengePendingPrizeItemNode& n) { return n.startTime == startTime; }))
            LocalUserNodeExtensions::RemoveItem(*user, pending);
        Flush();
    }
    // Also reached without a user, so a waiting caller gets an answer in that case too.
    if (callback) callback(&result);
}

// Books a claim whose prize was already decided: the items come from the given result, nothing is
// ranked or drawn, and the leaderboard is ignored.
void OfflineValidationService::ClaimChallengePendingPrize(int64_t startTime, const WeeklyChallengeLeaderboardNode&,
                                                          const ClaimChallengePendingPrizeValidationResultNode& result) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    if (result.rewardItems)
        for (const auto& item : *result.rewardItems)
            if (item)
                if (auto copy = JsonNode::Create<ItemNode>(item->ToJSONString())) {
                    // The answered uid is replaced by one from the record's pool, since a number
                    // given out elsewhere could match that of an item the player already holds.
                    copy->uid = uidPool().BorrowId();
                    LocalUserNodeExtensions::AddItem(*user, std::move(copy));
                }
    if (auto* pending = LocalUserNodeExtensions::FindItem<WeeklyChallengePendingPrizeItemNode>(
            *user, [startTime](const WeeklyChallengePendingPrizeItemNode& n) { return n.startTime == startTime; }))
        LocalUserNodeExtensions::RemoveItem(*user, pending);
    Flush();
}

// ---- achievements and the rate-app prompt ----

void OfflineValidationService::ReportAchievementsProgress(const std::vector<const Achievement*>& achievements) {
    LocalUserNode* user = localUserNode();
    const auto* d = DescriptionDatabase::instance().FindDescription<AchievementItemDescription>();
    if (user == nullptr || d == nullptr) return;
    auto* item = LocalUserNodeExtensions::FindOrCreateItem<AchievementItemNode>(*user, *d, uidPool());
    if (item == nullptr) return;
    // The value is set and not added, so reporting the same achievements again does no harm, and a
    // lower value would replace a higher one.
    for (const Achievement* achievement : achievements)
        if (achievement != nullptr)
            AchievementItemNodeExtensions::FindOrCreateAchievementNode(*item, *achievement).progress =
                achievement->progressValue();
    Flush();
}

// Pays an achievement's reward and marks it as collected. The stored progress is not compared with
// a goal here, so the caller must offer this for reached achievements only.
void OfflineValidationService::CollectAchievementReward(int32_t achievementId) {
    LocalUserNode* user = localUserNode();
    const auto* d = DescriptionDatabase::instance().FindDescription<AchievementItemDescription>();
    const auto* achievement = dynamic_cast<const AchievementDescription*>(
        DescriptionDatabase::instance().FindDescription(achievementId, engine::ClassOf<AchievementDescription>()));
    if (user == nullptr || d == nullptr || achievement == nullptr) return;
    auto* item = LocalUserNodeExtensions::FindOrCreateItem<AchievementItemNode>(*user, *d, uidPool());
    if (item == nullptr) return;
    if (!item->achievements) item->achievements.emplace();
    AchievementNode* node = nullptr;
    for (auto& n : *item->achievements)
        if (n && n->id == achievementId) node = n.get();
    // An achievement may be collected before any progress was reported for it. The entry is then
    // created here, as the mark needs a place to be kept.
    if (node == nullptr) {
        node = item->achievements->emplace_back(std::make_unique<AchievementNode>()).get();
        node->id = achievementId;
    }
    // A reward is collected once.
    if (node->collected) return;
    // From here on a repeated call returns above without paying. That is why the mark is set in
    // the same step as the payment and saved with it.
    node->collected = true;
    AddRewardItems(*user, achievement->rewards);
    Flush();
}

// Notes that the rating prompt was dismissed and sets the wait before it may show again, which
// depends on how often that has happened.
void OfflineValidationService::DismissRateApp(bool forever) {
    LocalUserNode* user = localUserNode();
    const auto* d = DescriptionDatabase::instance().FindDescription<RateAppItemDescription>();
    if (user == nullptr || d == nullptr) return;
    auto* item = LocalUserNodeExtensions::FindOrCreateItem<RateAppItemNode>(*user, *d, uidPool());
    if (item == nullptr) return;
    if (item->triggerCount < INT32_MAX) ++item->triggerCount;
    item->isDismissedForever = forever;
    // Searches from the back for the last state whose threshold is reached, which relies on states
    // sorted by rising minTriggerCount. With thresholds 1, 3 and 5 and a count of 4, the state for
    // 3 is taken.
    const RateAppStateDescription* state = nullptr;
    for (auto it = d->states.rbegin(); it != d->states.rend() && state == nullptr; ++it)
        if (it->minTriggerCount <= item->triggerCount) state = &*it;
    // A count below every threshold falls back to the first state, so there is a wait whenever the
    // description has any state at all.
    if (state == nullptr && !d->states.empty()) state = &d->states.front();
    item->cooldown = std::make_unique<AppointmentNode>();
    item->cooldown->startTime = Now().ToUnixMilliseconds();
    // From seconds to milliseconds. Without any state the wait is 0.
    item->cooldown->duration = state != nullptr ? state->cooldown * 1000.0f : 0.0f;
    Flush();
}

// ---- shop and engagement ----

VipItemNode* OfflineValidationService::GetVip(LocalUserNode& user) {
    const auto* d = DescriptionDatabase::instance().FindDescription<VipItemDescription>();
    return d != nullptr ? LocalUserNodeExtensions::FindOrCreateItem<VipItemNode>(user, *d, uidPool()) : nullptr;
}

// The existence of the item is the whole effect: GetVip creates it when it is missing and leaves
// its flags as they are.
void OfflineValidationService::QualifyVip() {
    if (LocalUserNode* user = localUserNode()) GetVip(*user);
    Flush();
}

void OfflineValidationService::AcceptVip() {
    if (LocalUserNode* user = localUserNode())
        if (VipItemNode* vip = GetVip(*user)) vip->accepted = true;
    Flush();
}

// Confirms the membership and pays its gift. The accepted flag is not looked at, so keeping the
// order of AcceptVip and this call is up to the caller.
void OfflineValidationService::ConfirmVip() {
    LocalUserNode* user = localUserNode();
    VipItemNode* vip = user != nullptr ? GetVip(*user) : nullptr;
    // The gift comes with the first confirmation only.
    if (vip != nullptr && !vip->confirmed) {
        vip->confirmed = true;
        if (const auto* d = DescriptionDatabase::instance().FindDescription<VipItemDescription>())
            AddRewardItems(*user, d->rewards);
    }
    Flush();
}

// The first argument is ignored, as there is one local player. A repeated call replaces the tier
// rather than adding a second item.
void OfflineValidationService::MarkFanVip(const std::string&, int32_t tier) {
    LocalUserNode* user = localUserNode();
    const auto* d = DescriptionDatabase::instance().FindDescription<FanVipItemDescription>();
    if (user == nullptr || d == nullptr) return;
    if (auto* fan = LocalUserNodeExtensions::FindOrCreateItem<FanVipItemNode>(*user, *d, uidPool())) fan->tier = tier;
    Flush();
}

// Removing an item the player does not hold is no error here: the result is ignored and a save is
// asked for anyway.
void OfflineValidationService::RemoveFanVip(const std::string&) {
    LocalUserNode* user = localUserNode();
    const auto* d = DescriptionDatabase::instance().FindDescription<FanVipItemDescription>();
    if (user == nullptr || d == nullptr) return;
    LocalUserNodeExtensions::TryRemoveItem(*user, *d, 1);
    Flush();
}

// These two do not save: the change reaches the file with the next call that saves.
void OfflineValidationService::RedeemVoucher(const Description& voucherDescription,
                                             const Description& itemDescription) {
    LocalUserNode* user = localUserNode();
    const auto* voucher = dynamic_cast<const ItemDescription*>(&voucherDescription);
    const auto* item = dynamic_cast<const ItemDescription*>(&itemDescription);
    if (user == nullptr || voucher == nullptr || item == nullptr) return;
    // Nothing is given for a voucher the record does not hold.
    if (!LocalUserNodeExtensions::TryRemoveItem(*user, *voucher, 1)) {
        engine::Log::Warning("RedeemVoucher: no voucher " + std::to_string(voucher->id), "offline");
        return;
    }
    LocalUserNodeExtensions::AddItem(*user, *item, uidPool(), 1);
}

// Takes a voucher away without giving anything for it, where RedeemVoucher trades it for an item.
void OfflineValidationService::RemoveVoucher(const Description& voucherDescription) {
    LocalUserNode* user = localUserNode();
    if (const auto* voucher = dynamic_cast<const ItemDescription*>(&voucherDescription); user != nullptr && voucher)
        LocalUserNodeExtensions::TryRemoveItem(*user, *voucher, 1);
}

namespace {
// A copy of an answered item node with a uid of the record's pool, ready to be added.
std::unique_ptr<ItemNode> RecordCopy(const ItemNode& node, IdPoolInt32& pool);
}  // namespace

// Sells a product: takes its costs, notes the purchase, pays the rewards and answers at once. The
// callback's pointer refers to a local result and is valid only during the call.
void OfflineValidationService::PurchaseShopProduct(
    const Description& description, std::function<void(PurchaseShopProductValidationResultNode*)> callback) {
    PurchaseShopProductValidationResultNode result;
    result.rewardItems.emplace();
    LocalUserNode* user = localUserNode();
    const auto* product = dynamic_cast<const ShopProductDescription*>(&description);
    if (user != nullptr && product != nullptr) {
        // Nothing is taken or given when the price cannot be paid whole, and the answer says
        // so as the backend's does: a silent empty success would read as a purchase of nothing.
        if (!LocalUserNodeExtensions::DeductCosts(*user, product->costs)) {
            engine::Log::Warning("PurchaseShopProduct: the product " + std::to_string(product->id) +
                                     " cannot be paid",
                                 "offline");
            result.error = kCostsNotMet;
            result.rewardItems.reset();
        } else {
            // The purchase is noted only once the costs have been taken, so refused attempts do
            // not count as purchases.
            RegisterShopProductPurchase(*user, product->id);
            *result.rewardItems = AddRewardItems(*user, product->rewards);
            Flush();
        }
    }
    if (callback) callback(&result);
}

// Books a purchase that was already answered: the costs come from the product's description, but
// the items come from the answer, so nothing is drawn again. An answer with an error changes
// nothing.
void OfflineValidationService::PurchaseShopProduct(const Description& description,
                                                   const PurchaseShopProductValidationResultNode& result) {
    LocalUserNode* user = localUserNode();
    const auto* product = dynamic_cast<const ShopProductDescription*>(&description);
    if (user == nullptr || product == nullptr || result.HasError()) return;
    if (!LocalUserNodeExtensions::DeductCosts(*user, product->costs)) {
        engine::Log::Warning("PurchaseShopProduct: the product " + std::to_string(product->id) + " cannot be paid",
                             "offline");
        return;
    }
    RegisterShopProductPurchase(*user, product->id);
    // The items stay owned by the answer. The record gets copies with uids of its own.
    if (result.rewardItems)
        for (const auto& item : *result.rewardItems)
            if (item)
                if (auto copy = RecordCopy(*item, uidPool())) LocalUserNodeExtensions::AddItem(*user, std::move(copy));
    Flush();
}

// Adds a purchase with its time to the player's transaction item. Without the description there is
// only a warning, and the callers go on, so the player still receives what was paid for.
void OfflineValidationService::RegisterShopProductPurchase(LocalUserNode& user, int32_t productId) {
    const auto* d = DescriptionDatabase::instance().FindDescription<ShopProductTransactionItemDescription>();
    if (d == nullptr) {
        engine::Log::Warning("PurchaseShopProduct: the database has no shop product record", "offline");
        return;
    }
    if (auto* record = LocalUserNodeExtensions::FindOrCreateItem<ShopProductTransactionItemNode>(user, *d, uidPool()))
        ShopProductTransactionItem::RegisterPurchase(*record, productId, Now());
}

// Works out what a watched gift advert pays and passes it on to the overload below, which books
// it. Nothing is added to the player's items by this half, apart from the bucket's own state.
void OfflineValidationService::CompleteVideoAd(const Description& description,
                                               std::function<void(CompleteVideoAdValidationResultNode*)> callback) {
    CompleteVideoAdValidationResultNode result;
    result.rewardItems.emplace();
    LocalUserNode* user = localUserNode();
    const auto* gift = dynamic_cast<const GiftVideoAdItemDescription*>(&description);
    // Answered with an empty reward list, so that the caller is not left waiting.
    if (user == nullptr || gift == nullptr) {
        if (callback) callback(&result);
        return;
    }
    std::vector<std::shared_ptr<const Reward>> rewards;
    // The optional bucket supplies one entry, which stands in front of the fixed rewards.
    if (gift->bucketRewards != nullptr)
        if (auto* bucket =
                LocalUserNodeExtensions::FindOrCreateItem<BucketRewardsItemNode>(*user, *gift->bucketRewards, uidPool()))
            if (const BucketRewardsEntryDescription* entry = BucketRewardsItemNodeExtensions::PickNextRewardsEntry(*bucket))
                rewards = entry->CreateRewards(*user);
    // The search compares shared pointers, so only the very same reward object is left out. Two
    // separate rewards with the same item and amount are both kept.
    for (auto& reward : gift->rewards.CreateRewards(*user))
        if (std::find(rewards.begin(), rewards.end(), reward) == rewards.end()) rewards.push_back(std::move(reward));
    for (const auto& reward : rewards) {
        const auto* resource = dynamic_cast<const ResourceReward*>(reward.get());
        // The answer is made of item nodes, so a reward that is not a resource has no place in it
        // and is skipped.
        if (resource == nullptr || resource->resourceItemDescription() == nullptr) continue;
        // A minimal node with an id and a stack. It gets its uid later, when RecordCopy prepares
        // it for the record.
        auto node = std::make_unique<ItemNode>();
        node->id = resource->resourceItemDescription()->id;
        auto stack = std::make_unique<StackableComponentNode>();
        stack->count = resource->count;
        node->components.emplace();
        node->components->push_back(std::move(stack));
        result.rewardItems->push_back(std::move(node));
    }
    // The overload books the result, saves and runs the callback, so nothing may follow that would
    // answer a second time.
    CompleteVideoAd(description, result, callback);
}

// Books the items of a gift advert and counts the view. It is also the place where the callback is
// run, even if user or gift is missing and nothing was booked.
void OfflineValidationService::CompleteVideoAd(
    const Description& description, CompleteVideoAdValidationResultNode& result,
    const std::function<void(CompleteVideoAdValidationResultNode*)>& callback) {
    LocalUserNode* user = localUserNode();
    const auto* gift = dynamic_cast<const GiftVideoAdItemDescription*>(&description);
    if (user != nullptr && gift != nullptr) {
        if (result.rewardItems)
            for (const auto& item : *result.rewardItems)
                if (item)
                    if (auto copy = RecordCopy(*item, uidPool()))
                        LocalUserNodeExtensions::AddItem(*user, std::move(copy));
        if (auto* views = LocalUserNodeExtensions::FindOrCreateItem<GiftVideoAdItemNode>(*user, *gift, uidPool())) {
            const DateTime now = Now();
            const AppointmentNode* period = views->resetAppointment.get();
            // Views count within a period that the first one opens. A missing, unstarted or
            // finished period starts over, with this view as number 1.
            if (period != nullptr && period->startTime != 0 && !AppointmentNodeExtensions::IsCompleted(*period, now)) {
                if (views->views < INT32_MAX) ++views->views;
            } else {
                views->resetAppointment = std::make_unique<AppointmentNode>();
                views->resetAppointment->startTime = now.ToUnixMilliseconds();
                // From seconds to milliseconds: a resetDuration of 86400 becomes 86,400,000.
                views->resetAppointment->duration = static_cast<float>(gift->resetDuration) * 1000.0f;
                views->views = 1;
            }
        }
        Flush();
    }
    if (callback) callback(&result);
}

// Pays the amounts that RecordBoost stored for the last settled match. They are already
// multiplied, so nothing is calculated here.
void OfflineValidationService::ClaimBoostGameRewards() {
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    const auto* boost = LocalUserNodeExtensions::FindItem<BoostVideoAdItemNode>(*user);
    if (boost != nullptr && boost->rewards) {
        // Plain pointers into the boost item, which keeps ownership. They serve the AddRewards
        // call and must not be kept longer.
        std::vector<const ResourceRewardNode*> rewards;
        for (const auto& reward : *boost->rewards)
            if (reward) rewards.push_back(reward.get());
        LocalUserNodeExtensions::AddRewards(*user, rewards, uidPool());
    }
    Flush();
}

// Adds the given gifts and answers after a delay. The first argument is ignored, and the request
// is created without a user as well, so the caller's continuation does not depend on the record.
std::shared_ptr<IRequest> OfflineValidationService::ClaimCsGift(
    const std::string&, const std::vector<std::unique_ptr<ResourceRewardNode>>& gifts, std::function<void()> callback) {
    if (LocalUserNode* user = localUserNode()) {
        std::vector<const ResourceRewardNode*> rewards;
        for (const auto& gift : gifts)
            if (gift) rewards.push_back(gift.get());
        LocalUserNodeExtensions::AddRewards(*user, rewards, uidPool());
        Flush();
    }
    return OfflineRequest::Create(kLongMinDelay, kLongMaxDelay, std::move(callback));
}

void OfflineValidationService::DeductItemCount(const std::string&, int32_t itemId, int32_t count) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr || count <= 0) return;
    // As much as is held, up to the count, newest first.
    int64_t held = 0;
    // The same item may lie in several stacks, so the holding is added up over all of them, in 64
    // bits.
    if (user->items)
        for (const auto& node : *user->items)
            if (node && node->id == itemId) held += GetItemNodeCount(*node);
    // Holding 3 and 4 with a count of 10 takes 7. The result fits into int32_t because it is never
    // above count.
    const int32_t taken = static_cast<int32_t>(std::min<int64_t>(held, count));
    if (taken > 0) LocalUserNodeExtensions::RemoveItem(*user, itemId, taken);
    Flush();
}

// Removes the old friends item from the record. Its content is not carried over here, and a player
// without the item is left as is.
void OfflineValidationService::MigrateLegacyFriends() {
    LocalUserNode* user = localUserNode();
    const auto* d = DescriptionDatabase::instance().FindDescription<FriendsItemDescription>();
    if (user == nullptr || d == nullptr) return;
    LocalUserNodeExtensions::TryRemoveItem(*user, *d, 1);
    Flush();
}

// Replaces the settings item as a whole: the old one goes, then the new state is added. It ends
// without Flush, so the new settings reach the file with the next save.
void OfflineValidationService::UpdateUserSettings(UserSettingsItem& userSettings) {
    LocalUserNode* user = localUserNode();
    const ItemDescription* d = userSettings.itemDescription();
    if (user == nullptr || d == nullptr) return;
    LocalUserNodeExtensions::TryRemoveItem(*user, *d, 1);
    std::unique_ptr<ItemNode> node = userSettings.WriteItemNode();
    if (node == nullptr) return;
    // A uid of 0 means that none was assigned yet. A settings item that already has one keeps it.
    if (node->uid == 0) node->uid = uidPool().BorrowId();
    LocalUserNodeExtensions::AddItem(*user, std::move(node));
}

namespace {
// Declared further up because the shop methods use it first. The uid is replaced even if the
// answer brought one, to keep uids unique within the record. Null is returned if the node cannot
// be rebuilt from its JSON.
std::unique_ptr<ItemNode> RecordCopy(const ItemNode& node, IdPoolInt32& pool) {
    auto copy = JsonNode::Create<ItemNode>(node.ToJSONString());
    if (copy != nullptr) copy->uid = pool.BorrowId();
    return copy;
}
}  // namespace

// Puts an offer into the record. What happens to offers already held depends on the type: some
// push each other out, a timed one replaces itself, and the rest are simply added.
void OfflineValidationService::StartShopOffer(const BaseItem& item) {
    LocalUserNode* user = localUserNode();
    const auto* offer = dynamic_cast<const ShopOfferItemDescription*>(item.itemDescription());
    if (user == nullptr || offer == nullptr) return;
    // These three types share one place, so starting any of them removes a held offer of all
    // three. A daily gem deal, for example, ends a running conversion offer.
    auto exclusive = [](ShopOfferType type) {
        return type == ShopOfferType::ConversionUpselling || type == ShopOfferType::DailyDealGem ||
               type == ShopOfferType::DailyDealUSD;
    };
    if (exclusive(offer->shopOfferType)) {
        LocalUserNodeExtensions::RemoveItems<ShopOfferItemNode>(*user, [&](const ShopOfferItemNode& n) -> bool {
            // The held node has only an id, so its type is looked up in the database. An offer
            // whose description is gone does not match and is kept.
            const auto* held = dynamic_cast<const ShopOfferItemDescription*>(FindItemDescription(n.id));
            return held != nullptr && exclusive(held->shopOfferType);
        });
    } else if (offer->shopOfferType == ShopOfferType::Timed) {
        // Taking the old run away first means that restarting a timed offer does not leave two of
        // it.
        LocalUserNodeExtensions::TryRemoveItem(*user, *offer, 1);
    }
    // The item's own saved form, with the run it was started for (writing a node reads the item only).
    std::unique_ptr<JsonNode> written = const_cast<BaseItem&>(item).WriteSaveData();
    std::unique_ptr<ItemNode> node(dynamic_cast<ItemNode*>(written.release()));
    // An item without a saved form still gets an entry, a fresh one made from the description.
    if (node != nullptr)
        LocalUserNodeExtensions::AddItem(*user, std::move(node));
    else
        LocalUserNodeExtensions::AddItem(*user, *offer, uidPool(), 1);
    Flush();
}

// Marks items as seen so that they no longer count as new. Ids the player does not hold are
// skipped.
void OfflineValidationService::SetViewedItems(const std::vector<int32_t>& itemIds) {
    LocalUserNode* user = localUserNode();
    if (user == nullptr) return;
    for (int32_t id : itemIds) {
        ItemNode* node = LocalUserNodeExtensions::FindItem(*user, id);
        if (node == nullptr) continue;
        // The component may be missing from an older node. It is then added, but only if the
        // item's description provides for it; for other items there is nothing to mark.
        auto* viewed = ItemNodeExtensions::FindComponent<ItemViewedComponentNode>(*node);
        if (viewed == nullptr)
            if (const ItemDescription* d = FindItemDescription(id))
                if (const auto* component = d->FindComponentDescription<ItemViewedComponentDescription>())
                    viewed = dynamic_cast<ItemViewedComponentNode*>(ItemNodeExtensions::AddComponent(*node, *component));
        if (viewed != nullptr) viewed->viewed = true;
    }
    Flush();
}

// Pays a promo gift and remembers its id in the history item, which is created with the first
// gift.
void OfflineValidationService::ClaimPromoGift(const Description& promoGiftDescription) {
    LocalUserNode* user = localUserNode();
    const auto* gift = dynamic_cast<const PromoGiftDescription*>(&promoGiftDescription);
    const auto* history = DescriptionDatabase::instance().FindDescription<PromoGiftHistoryItemDescription>();
    if (user == nullptr || gift == nullptr) return;
    // If the history description is missing, the gift is paid without being remembered. The test
    // for an earlier claim needs that item too.
    if (history != nullptr)
        if (auto* node = LocalUserNodeExtensions::FindOrCreateItem<PromoGiftHistoryItemNode>(*user, *history, uidPool())) {
            if (!node->claimedIds) node->claimedIds.emplace();
            // A gift is claimed once.
            if (std::find(node->claimedIds->begin(), node->claimedIds->end(), gift->id) != node->claimedIds->end())
                return;
            // Noted ahead of the payment and saved together with it, so the file cannot show one
            // without the other.
            node->claimedIds->push_back(gift->id);
        }
    AddRewardItems(*user, gift->rewards);
    Flush();
}

// Adds the incentive item itself next to its rewards, so the record shows afterwards that it was
// claimed.
void OfflineValidationService::ClaimFacebookIncentive() {
    LocalUserNode* user = localUserNode();
    const auto* d = DescriptionDatabase::instance().FindDescription<FacebookIncentiveItemDescription>();
    if (user == nullptr || d == nullptr) return;
    LocalUserNodeExtensions::AddItem(*user, *d, uidPool(), 1);
    AddRewardItems(*user, d->rewards);
    Flush();
}

// Completes the current level of a pass: takes its experience, pays its rewards and moves on by
// one. Whether enough experience was collected is for the caller to check.
void OfflineValidationService::LevelUpBattlePass(int32_t battlePassId) {
    LocalUserNode* user = localUserNode();
    const auto* pass = dynamic_cast<const BattlePassItemDescription*>(FindItemDescription(battlePassId));
    if (user == nullptr || pass == nullptr) return;
    auto* node = LocalUserNodeExtensions::FindOrCreateItem<BattlePassItemNode>(*user, *pass, uidPool());
    if (node == nullptr) return;
    // The premium track is open while the player holds the unlock item. Without such an item in
    // the description it stays closed.
    const bool unlocked = pass->unlockItemDescription != nullptr &&
                          LocalUserNodeExtensions::FindItem(*user, pass->unlockItemDescription->id) != nullptr;
    if (const BattlePassLevelDescription* level = pass->GetLevelDescription(node->level)) {
        // Surplus experience carries over to the next level, and a shortfall ends at 0.
        SetStackCount(*node, std::max(0, GetItemNodeCount(*node) - level->exp));
        AddRewardItems(*user, level->rewards);
        if (unlocked) AddRewardItems(*user, level->premiumRewards);
    }
    ++node->level;
    Flush();
}

// Buys several levels in one go. The record changes at once and the answer follows after a delay;
// it has an error only if the price could not be paid.
std::shared_ptr<IRequest> OfflineValidationService::PurchaseBattlePassLevels(
    int32_t battlePassId, int32_t levelCount, std::function<void(ServerResultNode*)> callback) {
    LocalUserNode* user = localUserNode();
    const auto* pass = dynamic_cast<const BattlePassItemDescription*>(FindItemDescription(battlePassId));
    std::string error;
    if (user != nullptr && pass != nullptr)
        if (auto* node = LocalUserNodeExtensions::FindOrCreateItem<BattlePassItemNode>(*user, *pass, uidPool())) {
            // Buying a level completes it, as the client's manager does: the current level's
            // rewards for the current level's price, then the next. The last level has nothing
            // after it and cannot be bought.
            std::vector<const BattlePassLevelDescription*> bought;
            CostsDescription price;
            // Starts at the level the player is on: at level 3 with a levelCount of 2, levels 3
            // and 4 are bought and the player ends on 5. A levelCount of 0 or less buys nothing.
            for (int32_t level = node->level; static_cast<int32_t>(bought.size()) < levelCount; ++level) {
                const BattlePassLevelDescription* current = pass->GetLevelDescription(level);
                if (current == nullptr || pass->GetNextLevelDescription(level) == nullptr) break;
                bought.push_back(current);
                const CostsDescription& each = current->purchaseCosts;
                // The prices are gathered into one sum before anything is taken. Tested one by
                // one, two levels at 60 each would both seem affordable with 100 in hand.
                price.resourceCosts.insert(price.resourceCosts.end(), each.resourceCosts.begin(), each.resourceCosts.end());
                price.cashCosts.insert(price.cashCosts.end(), each.cashCosts.begin(), each.cashCosts.end());
            }
            // All the levels or none: the client levels up once per asked level on success.
            if (!LocalUserNodeExtensions::CanAfford(*user, price)) {
                engine::Log::Warning("PurchaseBattlePassLevels: " + std::to_string(levelCount) +
                                         " levels cannot be paid",
                                     "offline");
                error = kCostsNotMet;
            } else {
                for (const BattlePassLevelDescription* level : bought) {
                    // The whole price was found affordable above, so the single deductions are not
                    // tested again.
                    LocalUserNodeExtensions::DeductCosts(*user, level->purchaseCosts);
                    AddRewardItems(*user, level->rewards);
                    ++node->level;
                }
                Flush();
            }
        }
    // The error text is copied into the lambda, since the local one is gone by the time of the
    // answer. The result is built inside and is valid only while the callback runs.
    return OfflineRequest::Create(kShortMinDelay, kShortMaxDelay, [callback = std::move(callback), error] {
        ServerResultNode result;
        if (!error.empty()) result.error = error;
        if (callback) callback(&result);
    });
}

}  // namespace brenmoor

/*
 * Answers whether a product was bought and runs a player's battle pass: current level, experience,
 * rewards and season window. The pass item keeps a pointer into its description's level list, and
 * its queries start from that pointer or from the description cast to its pass type. Levelling up
 * spends experience from the stack count, applies the rewards of the level being left and then
 * moves the pointer on. Saving writes the level's number, and loading looks the level up again by
 * that number.
 */
#include "data/items/MetaDescriptions.h"

#include <algorithm>
#include <climits>

#include "core/time/GameDateTime.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/ItemComponents.h"
#include "data/items/LocalUser.h"
#include "data/items/MetaItems.h"
#include "engine/Log.h"

namespace brenmoor {

bool IapDescription::IsPurchased(const LocalUser& user, DateTime since) const {
    // A user without a transaction item has no purchase history, so the answer is false.
    const IapTransactionItem* history = user.FindItem<IapTransactionItem>();
    return history != nullptr && history->HasIapSince(id, since);
}

std::vector<ItemNode*> IapDescription::ApplyRewards(LocalUserNode& userNode, IdPoolInt32& uidPool) const {
    return rewards.ApplyRewards(userNode, uidPool);
}

// ---- the battle-pass item ----

namespace {

// Uses the system clock while no GameDateTime instance exists.
DateTime MetaNow() { return GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow(); }

}  // namespace

BattlePassItem::BattlePassItem(const ItemDescription* itemDescription) : BaseItem(itemDescription) {
    const BattlePassItemDescription* pass = battlePassItemDescription();
    if (pass == nullptr) return;
    // Set before the time group is checked, so a pass without a season window still starts at its
    // first level. The pointer refers into the description's own vector, so that vector must
    // outlive the item and not be resized.
    if (!pass->levels.empty()) levelDescription = &pass->levels.front();
    if (pass->timeGroup == nullptr) return;
    const std::optional<TimeFrame> frame = pass->timeGroup->GetActiveTimeFrame(MetaNow());
    // With no active window, or one of zero length, the appointment stays unstarted.
    if (frame && frame->GetDuration() > 0.0f) appointment.Start(frame->startDateTime, frame->GetDuration(), 0.0f);
}

const BattlePassItemDescription* BattlePassItem::battlePassItemDescription() const {
    // Null when the description is missing or of another kind, which is why the callers test it.
    return dynamic_cast<const BattlePassItemDescription*>(itemDescription());
}

int32_t BattlePassItem::id() const { return itemDescription() != nullptr ? itemDescription()->id : 0; }

std::string BattlePassItem::name() const { return itemDescription() != nullptr ? itemDescription()->name : ""; }

const BattlePassIapDescription* BattlePassItem::unlockBattlePassIap() const {
    const BattlePassItemDescription* pass = battlePassItemDescription();
    return pass != nullptr ? pass->battlePassIap : nullptr;
}

const std::vector<BattlePassLevelDescription>& BattlePassItem::levels() const {
    // The method returns a reference, so the empty case needs a list that outlives the call.
    static const std::vector<BattlePassLevelDescription> none;
    const BattlePassItemDescription* pass = battlePassItemDescription();
    return pass != nullptr ? pass->levels : none;
}

int32_t BattlePassItem::level() const { return levelDescription != nullptr ? levelDescription->level : 0; }

int32_t BattlePassItem::exp() { return GetCount(); }

bool BattlePassItem::isUnlocked() const {
    const BattlePassItemDescription* pass = battlePassItemDescription();
    return owner != nullptr && pass != nullptr && pass->unlockItemDescription != nullptr &&
           owner->HasItem(pass->unlockItemDescription->id);
}

const BattlePassLevelDescription* BattlePassItem::nextLevelDescription() const {
    const BattlePassItemDescription* pass = battlePassItemDescription();
    return pass != nullptr && levelDescription != nullptr ? pass->GetNextLevelDescription(levelDescription->level)
                                                          : nullptr;
}

bool BattlePassItem::canLevelUp() {
    // Meeting the requirement exactly is enough; at the last level the answer is false however
    // much experience is held.
    return levelDescription != nullptr && exp() >= levelDescription->exp && hasNextLevel();
}

const SnakeSkinItemDescription* BattlePassItem::premiumSnake() const {
    const BattlePassIapDescription* iap = unlockBattlePassIap();
    return iap != nullptr ? iap->snakeItem() : nullptr;
}

bool BattlePassItem::TryLevelUp(std::vector<std::shared_ptr<const Reward>>& rewards, bool force) {
    rewards.clear();
    // Looked up before anything changes, so a refusal leaves level and experience untouched and
    // only empties the reward list.
    const BattlePassLevelDescription* next = nextLevelDescription();
    if (next == nullptr || (!force && !canLevelUp())) return false;
    const BattlePassLevelDescription* left = levelDescription;
    if (StackableComponent* stack = stackableComponent()) {
        // With 120 experience and a requirement of 100, 20 carries over to the next level. A
        // forced step with 30 gives -70, which is stored as 0. The subtraction is done in 64 bits
        // so it can't overflow before the clamp.
        const int64_t remaining = static_cast<int64_t>(stack->count()) - static_cast<int64_t>(left->exp);
        stack->count(static_cast<int32_t>(std::clamp<int64_t>(remaining, 0, INT32_MAX)));
    }
    if (owner != nullptr) {
        // The rewards come from the level being left, so the pointer moves only after they are
        // applied. Without an owner the level still advances, but the list stays empty.
        rewards = left->CreateRewards(*owner, isUnlocked());
        for (const auto& reward : rewards)
            if (reward != nullptr) reward->Apply(*owner);
    }
    levelDescription = next;
    return true;
}

const std::vector<const ItemDescription*>& BattlePassItem::allRewards() {
    // Built on the first call and kept, even when empty. An item granted by several levels appears
    // several times; null items are skipped, so IsReward can read each id without a test.
    if (!allRewards_) {
        allRewards_.emplace();
        auto collect = [this](const RewardsDescription& rewards) {
            for (const RewardDescription* reward : rewards.rewards()) {
                if (const auto* resource = dynamic_cast<const BaseResourceRewardDescription*>(reward)) {
                    if (resource->resourceItemDescription != nullptr)
                        allRewards_->push_back(resource->resourceItemDescription);
                } else if (const auto* weighted = dynamic_cast<const WeightedResourceRangeRewardDescription*>(reward)) {
                    for (const ItemDescription* item : weighted->resourceItemDescriptions)
                        if (item != nullptr) allRewards_->push_back(item);
                }
            }
        };
        for (const BattlePassLevelDescription& each : levels()) collect(each.premiumRewards);
        for (const BattlePassLevelDescription& each : levels()) collect(each.rewards);
    }
    return *allRewards_;
}

bool BattlePassItem::IsReward(const ItemDescription& itemDescription) {
    for (const ItemDescription* reward : allRewards())
        if (reward->id == itemDescription.id) return true;
    return false;
}

const BattlePassLevelDescription* BattlePassItem::GetPreviousLevel() const {
    const BattlePassItemDescription* pass = battlePassItemDescription();
    // Subtracting one from INT32_MIN would overflow, so that level has no previous one.
    if (pass == nullptr || levelDescription == nullptr || levelDescription->level == INT32_MIN) return nullptr;
    return pass->GetLevelDescription(levelDescription->level - 1);
}

float BattlePassItem::GetDuration(DateTime now, std::optional<DateTime>* start) const {
    // Cleared first, so each early return leaves the caller with no start instead of a stale one.
    if (start != nullptr) start->reset();
    const BattlePassItemDescription* pass = battlePassItemDescription();
    if (pass == nullptr || pass->timeGroup == nullptr) return 0.0f;
    const std::optional<TimeFrame> frame = pass->timeGroup->GetActiveTimeFrame(now);
    if (!frame) return 0.0f;
    if (start != nullptr) *start = frame->startDateTime;
    return frame->GetDuration();
}

std::unique_ptr<ItemNode> BattlePassItem::WriteSaveDataImpl() {
    auto node = std::make_unique<BattlePassItemNode>();
    node->level = level();
    return node;
}

void BattlePassItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* passNode = dynamic_cast<const BattlePassItemNode*>(&node);
    const BattlePassItemDescription* pass = battlePassItemDescription();
    if (passNode == nullptr || pass == nullptr) return;
    // The saved number is turned back into a pointer into the current description. A node or
    // description of the wrong kind has already returned, keeping the level set on creation.
    if (const BattlePassLevelDescription* saved = pass->GetLevelDescription(passNode->level)) {
        levelDescription = saved;
        return;
    }
    levelDescription = pass->GetMaxLevelDescription();
    engine::Log::Warning(engine::Log::Format(
        "[BattlePassItem.ReadSaveData] Pass {0} has no level {1}; the last level is used", pass->id, passNode->level));
}

}  // namespace brenmoor

/*
 * Builds the rewards of pass levels, finds levels by number, pays out a pass purchase, tells
 * whether a cosmetic's pass is current, and checks reward previews. A purchase grants the
 * product's own rewards first, then the unlock item, then the premium rewards of levels the user
 * has already passed. The current pass comes from a provider function shared by all components,
 * and the validator reads its pass from a static pointer, so each must be set before the answers
 * that depend on it carry meaning.
 */
#include "data/descriptions/BattlePassDescriptions.h"

#include <algorithm>

#include "data/items/CosmeticDescriptions.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {

// A function-local static is built on first use, so a provider can be installed even during static
// initialisation of another source file. Until then it is an empty function.
BattlePassComponentDescription::CurrentBattlePassProvider& CurrentProvider() {
    static BattlePassComponentDescription::CurrentBattlePassProvider provider;
    return provider;
}

}  // namespace

// ---- levels ----

std::vector<std::shared_ptr<const Reward>> BattlePassLevelDescription::CreateRewards(const LocalUser& owner,
                                                                                     bool isUnlocked) const {
    std::vector<std::shared_ptr<const Reward>> out = rewards.CreateRewards(owner);
    if (!isUnlocked) return out;
    // The cast drops any premium entry that is not a resource reward. The others are rebuilt as
    // premium rewards, which lets the caller tell the two tracks apart in one list.
    for (const std::shared_ptr<const Reward>& reward : premiumRewards.CreateRewards(owner))
        if (auto* resource = dynamic_cast<const ResourceReward*>(reward.get()))
            out.push_back(std::make_shared<PremiumResourceReward>(*resource));
    return out;
}

bool BattlePassLevelDescription::HasRewardDescription(int32_t id) const {
    return rewards.FindResourceReward(id) != nullptr || premiumRewards.FindResourceReward(id) != nullptr;
}

// ---- the pass ----

std::shared_ptr<BaseItem> BattlePassItemDescription::CreateItem() const {
    return std::make_shared<BattlePassItem>(this);
}

// Matches the level's own number, not its position, so the list may have gaps or be unsorted.
const BattlePassLevelDescription* BattlePassItemDescription::GetLevelDescription(int32_t level) const {
    for (const BattlePassLevelDescription& l : levels)
        if (l.level == level) return &l;
    return nullptr;
}

const BattlePassLevelDescription* BattlePassItemDescription::GetNextLevelDescription(int32_t level) const {
    // The guard keeps level + 1 from overflowing, which is undefined for signed integers.
    return level < INT32_MAX ? GetLevelDescription(level + 1) : nullptr;
}

const BattlePassLevelDescription* BattlePassItemDescription::GetMaxLevelDescription() const {
    const BattlePassLevelDescription* best = nullptr;
    for (const BattlePassLevelDescription& l : levels)
        if (best == nullptr || l.level > best->level) best = &l;
    return best;
}

bool BattlePassItemDescription::IsActive(DateTime now) const {
    return timeGroup != nullptr && timeGroup->IsActive(now);
}

bool BattlePassItemDescription::isDynamic() const {
    return HasComponentDescription<DynamicBattlePassInfoComponentDescription>();
}

std::shared_ptr<BaseItem> BattlePassUnlockItemDescription::CreateItem() const {
    return std::make_shared<BattlePassUnlockItem>(this);
}

// ---- the purchase ----

const SnakeSkinItemDescription* BattlePassIapDescription::snakeItem() const {
    for (const ResourceRewardDescription& r : rewards.resourceRewards)
        if (auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(r.resourceItemDescription)) return skin;
    return nullptr;
}

std::vector<ItemNode*> BattlePassIapDescription::ApplyRewards(LocalUserNode& userNode, IdPoolInt32& uidPool) const {
    std::vector<ItemNode*> result = IapDescription::ApplyRewards(userNode, uidPool);
    if (battlePass == nullptr) return result;
    if (battlePass->unlockItemDescription != nullptr) {
        // Only the first node returned for the unlock item is reported to the caller; an empty
        // result adds nothing.
        std::vector<ItemNode*> added =
            LocalUserNodeExtensions::AddItem(userNode, *battlePass->unlockItemDescription, uidPool, 1);
        if (!added.empty()) result.push_back(added.front());
    }
    const int32_t passId = battlePass->id;
    // Saved nodes are matched to the description by id. A user without a node for this pass has no
    // progress to catch up on, so the work ends with the unlock item.
    BattlePassItemNode* passNode = LocalUserNodeExtensions::FindItem<BattlePassItemNode>(
        userNode, [passId](const BattlePassItemNode& node) { return node.id == passId; });
    if (passNode == nullptr) return result;
    bool joined = false;
    // The reached level itself is left out: a pass at level 4 pays the premium rewards of levels
    // 1, 2 and 3, and one at level 1 pays none. Numbers without a description are skipped.
    for (int32_t i = 1; i < passNode->level; ++i) {
        const BattlePassLevelDescription* level = battlePass->GetLevelDescription(i);
        if (level == nullptr) continue;
        std::vector<ItemNode*> added = level->premiumRewards.ApplyRewards(userNode, uidPool);
        result.insert(result.end(), added.begin(), added.end());
        joined = true;
    }
    // Rewards from several levels can land in the same node, which would then be listed more than
    // once. The pass over the list also covers the product's rewards and the unlock item, but it
    // runs only if some level was paid; otherwise the list is returned as collected.
    if (joined) {
        // A set union: the first occurrence of each node stays, in order.
        std::vector<ItemNode*> distinct;
        for (ItemNode* node : result)
            if (std::find(distinct.begin(), distinct.end(), node) == distinct.end()) distinct.push_back(node);
        result = std::move(distinct);
    }
    return result;
}

// ---- the component ----

void BattlePassComponentDescription::SetCurrentBattlePassProvider(CurrentBattlePassProvider provider) {
    // Replaces the provider for every component at once; passing an empty function makes isCurrent
    // false everywhere.
    CurrentProvider() = std::move(provider);
}

bool BattlePassComponentDescription::isCurrent() const {
    const CurrentBattlePassProvider& provider = CurrentProvider();
    // The provider is tested before the call because invoking an empty std::function throws.
    if (!provider || battlePass == nullptr) return false;
    const BattlePassItemDescription* current = provider();
    return current != nullptr && current->id == battlePass->id;
}

bool BattlePassComponentDescription::IsCurrentOrFuture(DateTime now) const {
    if (battlePass == nullptr || battlePass->timeGroup == nullptr) return false;
    const std::optional<DateTime> end = battlePass->timeGroup->GetActiveEndDateTime(now);
    // The end tick still counts: the answer turns false one tick later.
    return end.has_value() && now.Ticks() <= end->Ticks();
}

// ---- the preview check ----

std::vector<std::string> BattlePassValidator::Validate(const DynamicBattlePassInfoComponentDescription& info) {
    std::vector<std::string> messages;
    if (battlePassItemDescription == nullptr) return messages;
    // The array order is the order of the messages, and a new check takes part in Validate only
    // once it is listed here.
    for (auto* check :
         {&CheckAllRewardPreviewsAreSet, &BattlePassRewardPreviewsAreInBattlePass, &CheckForDuplicateRewardPreviews}) {
        std::vector<std::string> found = check(info);
        messages.insert(messages.end(), found.begin(), found.end());
    }
    return messages;
}

std::vector<std::string> BattlePassValidator::CheckAllRewardPreviewsAreSet(
    const DynamicBattlePassInfoComponentDescription& info) {
    // Stops at the first entry that has neither an item nor a sprite, so one message stands for
    // any number of them. The display type plays no part.
    for (const BattlePassRewardPreviewItem& preview : info.battlePassRewardPreviewItems)
        if (preview.rewardItemDescription == nullptr && preview.displaySprite.empty())
            return {"Not all preview items are have values, check they are all set"};
    return {};
}

// False also covers the cases that cannot be decided, with no pass set or no item in the preview,
// so callers must separate those themselves.
bool BattlePassValidator::PreviewItemRewardIsInBattlePass(const BattlePassRewardPreviewItem& preview) {
    if (battlePassItemDescription == nullptr || preview.rewardItemDescription == nullptr) return false;
    const int32_t id = preview.rewardItemDescription->id;
    return std::any_of(battlePassItemDescription->levels.begin(), battlePassItemDescription->levels.end(),
                       [id](const BattlePassLevelDescription& level) { return level.HasRewardDescription(id); });
}

std::vector<std::string> BattlePassValidator::BattlePassRewardPreviewsAreInBattlePass(
    const DynamicBattlePassInfoComponentDescription& info) {
    std::vector<std::string> messages;
    for (const BattlePassRewardPreviewItem& preview : info.battlePassRewardPreviewItems) {
        // Entries without an item are passed over first, since the lookup would answer false for
        // them and the message reads the item's id and name.
        if (preview.rewardItemDescription == nullptr || PreviewItemRewardIsInBattlePass(preview)) continue;
        messages.push_back(engine::Log::Format("Reward not in pass {0} {1}", preview.rewardItemDescription->id,
                                               preview.rewardItemDescription->name));
    }
    return messages;
}

std::vector<std::string> BattlePassValidator::CheckForDuplicateRewardPreviews(
    const DynamicBattlePassInfoComponentDescription& info) {
    std::vector<std::string> messages;
    std::vector<std::string> seenSprites;
    std::vector<int32_t> seenItems;
    // The fallbacks let this check run on its own when no pass is set; Validate returns before
    // reaching it in that case.
    const std::string passName = battlePassItemDescription != nullptr ? battlePassItemDescription->name : "";
    const int32_t passId = battlePassItemDescription != nullptr ? battlePassItemDescription->id : Description::NoId;
    const auto& previews = info.battlePassRewardPreviewItems;
    for (size_t i = 0; i < previews.size(); ++i) {
        const BattlePassRewardPreviewItem& preview = previews[i];
        const auto index = static_cast<int32_t>(i);
        // The display type picks the field that is compared, so a sprite entry that also names an
        // item is judged by its sprite alone. Sprites and items are tracked in separate lists.
        if (preview.displayType == BattlePassRewardPreviewDisplayType::Sprite) {
            if (preview.displaySprite.empty()) continue;
            if (std::find(seenSprites.begin(), seenSprites.end(), preview.displaySprite) != seenSprites.end())
                messages.push_back(
                    engine::Log::Format("{0} ({1}) sprite at index {2} is a duplicate", passName, passId, index));
            else
                seenSprites.push_back(preview.displaySprite);
        } else if (preview.displayType == BattlePassRewardPreviewDisplayType::ItemDescription) {
            if (preview.rewardItemDescription == nullptr) continue;
            const int32_t id = preview.rewardItemDescription->id;
            // The first use of an id is accepted and each later one reported with its zero-based
            // index: ids 5, 7, 5, 5 give messages for indexes 2 and 3.
            if (std::find(seenItems.begin(), seenItems.end(), id) != seenItems.end())
                messages.push_back(engine::Log::Format("{0} ({1}) {2} at index {3} ", passName, passId,
                                                       preview.rewardItemDescription->name, index));
            else
                seenItems.push_back(id);
        }
    }
    return messages;
}

}  // namespace brenmoor

/*
 * Derives a chest's card count limits from its description and moves the state of chest items into
 * save nodes and back. CreateItem ties each description to its runtime class, whose write and read
 * hooks must agree on the node type: a read casts the node and leaves the item untouched when the
 * type differs. Descriptions are saved by id and looked up again on load, so saved contents depend
 * on those ids staying stable.
 */
#include "data/items/Chests.h"

#include <algorithm>
#include <limits>

#include "data/descriptions/DescriptionDatabase.h"

namespace brenmoor {

namespace {
int32_t AddChestSaturating(int32_t a, int32_t b) {
    // Two 32-bit values cannot overflow a 64-bit sum, so the clamp sees the true total: 2147483647
    // + 1 stays at 2147483647 instead of wrapping to a negative count.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The index of the first (or last) positive weight, or -1.
int32_t PositiveIndex(const std::vector<int32_t>& weights, bool last) {
    // For weights {0, 5, 0, 3} the first positive index is 1 and the last is 3.
    int32_t found = -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        found = static_cast<int32_t>(i);
        if (!last) break;
    }
    return found;
}
}  // namespace

std::shared_ptr<BaseItem> ChestDropGuaranteeItemDescription::CreateItem() const {
    return std::make_shared<ChestDropGuaranteeItem>(this);
}

int32_t ChestItemDescription::CountFixedCardRewards() const {
    int32_t total = 0;
    for (const ResourceRewardDescription& r : rewards.resourceRewards)
        if (r.resourceItemDescription != nullptr &&
            r.resourceItemDescription->HasComponentDescription<CardComponentDescription>())
            total = AddChestSaturating(total, r.count);
    return total;
}

int32_t ChestItemDescription::GetMinDropCount() const {
    // The max turns the -1 of a list without positive weights into zero random drops. With 2 fixed
    // cards and weights {0, 5, 0, 3} the minimum is 2 + 1 = 3 and the maximum 2 + 3 = 5.
    return AddChestSaturating(CountFixedCardRewards(), std::max(0, PositiveIndex(dropCountWeights, false)));
}

int32_t ChestItemDescription::GetMaxDropCount() const {
    return AddChestSaturating(CountFixedCardRewards(), std::max(0, PositiveIndex(dropCountWeights, true)));
}

bool ChestItemDescription::IsDeterministic() const {
    // Fixed rewards with a chance below 1 are drawn on the device too (the local draw applies it).
    return dropCosmetics.empty() && rewards.IsDeterministic();
}

std::shared_ptr<BaseItem> ChestItemDescription::CreateItem() const { return std::make_shared<ChestItem>(this); }

std::string ChestItem::prefab() const {
    const ChestItemDescription* chest = chestItemDescription();
    return chest != nullptr ? chest->prefab : std::string();
}

std::unique_ptr<ItemNode> ChestDropGuaranteeItem::WriteSaveDataImpl() {
    auto node = std::make_unique<ChestDropGuaranteeItemNode>();
    node->count = count;
    return node;
}

void ChestDropGuaranteeItem::ReadSaveDataImpl(const ItemNode& node) {
    if (auto* n = dynamic_cast<const ChestDropGuaranteeItemNode*>(&node)) count = n->count;
}

std::shared_ptr<BaseItem> PendingChestRewardsItemDescription::CreateItem() const {
    return std::make_shared<PendingChestRewardsItem>(this);
}

std::unique_ptr<ItemNode> PendingChestRewardsItem::WriteSaveDataImpl() {
    auto node = std::make_unique<PendingChestRewardsItemNode>();
    node->chestItemDescriptionId = chestItemDescription != nullptr ? chestItemDescription->id : 0;
    // Creating the list up front makes an empty reward set save as an empty list rather than an
    // absent one.
    node->rewards.emplace();
    for (const ResourceReward& reward : rewards) {
        auto pending = std::make_unique<PendingResourceRewardNode>();
        pending->count = reward.count;
        pending->description = std::make_unique<ItemComponentNode>();
        pending->description->id = reward.itemDescription() != nullptr ? reward.itemDescription()->id : 0;
        node->rewards->push_back(std::move(pending));
    }
    node->cardRarityTypes.emplace();
    for (CardRarityType rarity : cardRarityTypes) node->cardRarityTypes->push_back(static_cast<int32_t>(rarity));
    return node;
}

void PendingChestRewardsItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const PendingChestRewardsItemNode*>(&node);
    if (n == nullptr) return;
    // The cast also yields null when the id belongs to an item that is not a chest.
    chestItemDescription = dynamic_cast<const ChestItemDescription*>(FindItemDescription(n->chestItemDescriptionId));
    // Both lists are emptied before filling, so reading into an item that already holds rewards
    // replaces them instead of appending.
    rewards.clear();
    for (const auto& reward : PendingChestRewardsItemNodeExtensions::GetRewards(n))
        rewards.emplace_back(FindItemDescription(reward->id), reward->count);
    cardRarityTypes.clear();
    if (n->cardRarityTypes)
        for (int32_t rarity : *n->cardRarityTypes) cardRarityTypes.push_back(static_cast<CardRarityType>(rarity));
}

int32_t RarityCurrencyConversionsDescription::GetCurrencyCount(CardRarityType rarity) const {
    for (const RarityCurrencyConversionDescription& c : rarityCurrencyConversions)
        if (c.rarity == rarity) return c.count;
    // A caller cannot tell a rarity missing from the table from one configured with a count of 0.
    return 0;
}

}  // namespace brenmoor

#include "data/items/BucketRewards.h"

#include <algorithm>

#include "core/utils/RandomUtils.h"
#include "engine/Log.h"

namespace brenmoor {

const BucketRewardsEntryDescription* BucketRewardsItemDescription::GetRewardsEntryById(int32_t id) const {
    for (const auto& entry : rewardsEntries)
        if (entry && entry->id == id) return entry.get();
    return nullptr;
}

std::shared_ptr<BaseItem> BucketRewardsItemDescription::CreateItem() const {
    return std::make_shared<BucketRewardsItem>(this);
}

std::unique_ptr<JsonNode> BucketRewardsEntry::WriteSaveData() {
    auto node = std::make_unique<BucketRewardEntryNode>();
    node->id = id;
    node->count = count;
    return node;
}

void BucketRewardsEntry::ReadSaveData(const JsonNode& node) {
    if (const auto* n = dynamic_cast<const BucketRewardEntryNode*>(&node)) count = n->count;
}

const BucketRewardsItemDescription* BucketRewardsItem::bucketRewardsItemDescription() const {
    return dynamic_cast<const BucketRewardsItemDescription*>(itemDescription());
}

std::vector<const BucketRewardsEntryDescription*> BucketRewardsItem::GetRewardsEntriesLeft() const {
    std::vector<const BucketRewardsEntryDescription*> left;
    const BucketRewardsItemDescription* description = bucketRewardsItemDescription();
    if (description == nullptr) return left;
    for (const auto& entry : description->rewardsEntries) {
        if (!entry) continue;
        const auto it = rewardsEntries.find(entry->id);
        if (it == rewardsEntries.end() || it->second.count < entry->weightValue) left.push_back(entry.get());
    }
    return left;
}

bool BucketRewardsItem::ShouldReset() const {
    if (IsEmpty()) return true;
    const BucketRewardsItemDescription* description = bucketRewardsItemDescription();
    int64_t drawn = 0;
    for (const auto& [id, entry] : rewardsEntries) drawn += entry.count;
    return description == nullptr || drawn >= description->resetCount;
}

void BucketRewardsItem::LootRewardsEntry(int32_t rewardsEntryId) {
    if (ShouldReset()) Reset();
    const BucketRewardsItemDescription* description = bucketRewardsItemDescription();
    const BucketRewardsEntryDescription* entryDescription =
        description != nullptr ? description->GetRewardsEntryById(rewardsEntryId) : nullptr;
    if (entryDescription == nullptr) {
        // A draw the configuration no longer has: nothing to count it against.
        engine::Log::Warning(engine::Log::Format("[BucketRewardsItem.LootRewardsEntry] no entry {0} in bucket {1}",
                                                 rewardsEntryId, description != nullptr ? description->id : 0));
        return;
    }
    auto it = rewardsEntries.try_emplace(rewardsEntryId, entryDescription).first;
    it->second.LootRewards();
}

const BucketRewardsEntryDescription* BucketRewardsItem::PickNextRewardsEntry() {
    if (ShouldReset()) Reset();
    const std::vector<const BucketRewardsEntryDescription*> left = GetRewardsEntriesLeft();
    std::vector<int32_t> weights;
    weights.reserve(left.size());
    for (const auto* entry : left) weights.push_back(std::max(entry->weightValue, 0));
    const int32_t index = RandomUtils::PickRandomWeightEntry(weights);
    if (index < 0) return nullptr;
    const BucketRewardsEntryDescription* picked = left[static_cast<size_t>(index)];
    LootRewardsEntry(picked->id);
    return picked;
}

std::vector<int32_t> BucketRewardsItem::GetRewardsEntryCountsLeft() const {
    std::vector<int32_t> out;
    if (const BucketRewardsItemDescription* description = bucketRewardsItemDescription())
        for (const auto& entry : description->rewardsEntries) {
            if (!entry) continue;
            const auto it = rewardsEntries.find(entry->id);
            out.push_back(it == rewardsEntries.end() ? entry->weightValue : entry->weightValue - it->second.count);
        }
    return out;
}

std::vector<int32_t> BucketRewardsItem::GetRewardsEntryCountsObtained() const {
    std::vector<int32_t> out;
    if (const BucketRewardsItemDescription* description = bucketRewardsItemDescription())
        for (const auto& entry : description->rewardsEntries) {
            if (!entry) continue;
            const auto it = rewardsEntries.find(entry->id);
            out.push_back(it == rewardsEntries.end() ? 0 : it->second.count);
        }
    return out;
}

std::unique_ptr<ItemNode> BucketRewardsItem::WriteSaveDataImpl() {
    auto node = std::make_unique<BucketRewardsItemNode>();
    node->rewardEntries.emplace();
    for (auto& [id, entry] : rewardsEntries) {
        std::unique_ptr<JsonNode> written = entry.WriteSaveData();
        node->rewardEntries->emplace_back(static_cast<BucketRewardEntryNode*>(written.release()));
    }
    return node;
}

void BucketRewardsItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* n = dynamic_cast<const BucketRewardsItemNode*>(&node);
    if (n == nullptr) return;
    rewardsEntries.clear();
    if (!n->rewardEntries) return;
    const BucketRewardsItemDescription* description = bucketRewardsItemDescription();
    for (const auto& entryNode : *n->rewardEntries) {
        if (!entryNode) continue;
        const BucketRewardsEntryDescription* entryDescription =
            description != nullptr ? description->GetRewardsEntryById(entryNode->id) : nullptr;
        // An entry the configuration dropped is forgotten: it can no longer be drawn.
        if (entryDescription == nullptr) continue;
        BucketRewardsEntry entry(entryDescription);
        entry.ReadSaveData(*entryNode);
        rewardsEntries.insert_or_assign(entryNode->id, entry);
    }
}

}  // namespace brenmoor

#pragma once
// Reward buckets: a deck of reward lists drawn without replacement. Each entry is in the deck
// as many times as its weight; a draw picks among the entries not yet used up (by their full
// configured weight), and the deck is refilled when it is empty or after a set number of draws.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/utils/IWeightable.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/Rewards.h"

namespace brenmoor {

// A reward list of the bucket with its id (unique within the bucket) and weight.
class BucketRewardsEntryDescription : public engine::Reflected, public RewardsDescription, public IWeightable {
public:
    int32_t id = 0;
    // Stored as "weight": the copies of the entry in the deck and its share of each draw.
    int32_t weightValue = 0;
    int32_t weight() const override { return weightValue; }

public:
    using ReflectSelfType = BucketRewardsEntryDescription;
    const engine::ClassInfo& GetClassInfo() const override { return engine::ClassOf<BucketRewardsEntryDescription>(); }
    void* ReflectSelf() const override { return const_cast<BucketRewardsEntryDescription*>(this); }
    using ReflectBaseType = void;
    template <class B>
    static void ReflectFields(B& builder) {
        builder.template Field<&BucketRewardsEntryDescription::resourceRewards>("resourceRewards");
        builder.template Field<&BucketRewardsEntryDescription::resourceRangeRewards>("resourceRangeRewards");
        builder.template Field<&BucketRewardsEntryDescription::weightedResourceRangeRewards>(
            "weightedResourceRangeRewards");
        builder.template Field<&BucketRewardsEntryDescription::id>("id");
        builder.template Field<&BucketRewardsEntryDescription::weightValue>("weight");
    }
};
BRENMOOR_REGISTER(BucketRewardsEntryDescription)

class BucketRewardsItemDescription : public ItemDescription {
public:
    std::vector<std::unique_ptr<BucketRewardsEntryDescription>> rewardsEntries;
    // After this many draws in total the deck is refilled.
    int32_t resetCount = 0;

    // The first entry with that id, or none.
    const BucketRewardsEntryDescription* GetRewardsEntryById(int32_t id) const;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(BucketRewardsItemDescription, ItemDescription, rewardsEntries, resetCount)
};
BRENMOOR_REGISTER(BucketRewardsItemDescription)

class BucketRewardEntryNode : public JsonNode {
public:
    int32_t id = 0;
    // Draws of the entry since the last refill.
    int32_t count = 0;
    BRENMOOR_REFLECT(BucketRewardEntryNode, JsonNode, id, count)
};
BRENMOOR_REGISTER(BucketRewardEntryNode)

class BucketRewardsItemNode : public ItemNode {
public:
    std::optional<std::vector<std::unique_ptr<BucketRewardEntryNode>>> rewardEntries;
    BRENMOOR_REFLECT(BucketRewardsItemNode, ItemNode, rewardEntries)
};
BRENMOOR_REGISTER(BucketRewardsItemNode)

// One entry's draws since the last refill.
class BucketRewardsEntry : public JsonSavable {
public:
    explicit BucketRewardsEntry(const BucketRewardsEntryDescription* description)
        : id(description != nullptr ? description->id : 0), description(description) {}

    int32_t id;
    int32_t count = 0;
    const BucketRewardsEntryDescription* description;

    bool IsEmpty() const { return description == nullptr || count >= description->weightValue; }
    // One more draw while below the weight.
    void LootRewards() {
        if (!IsEmpty()) ++count;
    }
    std::unique_ptr<JsonNode> WriteSaveData() override;
    // Takes only the count.
    void ReadSaveData(const JsonNode& node) override;
};

class BucketRewardsItem : public BaseItem {
public:
    using BaseItem::BaseItem;

    // Entry id -> its draws; present once drawn since the last refill.
    std::map<int32_t, BucketRewardsEntry> rewardsEntries;

    const BucketRewardsItemDescription* bucketRewardsItemDescription() const;
    // Description entries, in order, with no draw yet or fewer draws than their weight.
    std::vector<const BucketRewardsEntryDescription*> GetRewardsEntriesLeft() const;
    bool IsEmpty() const { return GetRewardsEntriesLeft().empty(); }
    bool ShouldReset() const;
    void Reset() { rewardsEntries.clear(); }
    // Records one draw of the entry (after a refill when one is due).
    void LootRewardsEntry(int32_t rewardsEntryId);
    // Draws the next entry by weight among those left and records it; none when nothing can
    // be drawn.
    const BucketRewardsEntryDescription* PickNextRewardsEntry();
    std::vector<int32_t> GetRewardsEntryCountsLeft() const;
    std::vector<int32_t> GetRewardsEntryCountsObtained() const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

}  // namespace brenmoor

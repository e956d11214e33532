#pragma once
// Reward buckets as far as the saved user's draws read them: weighted reward entries and the
// node that counts each entry's draws in the current cycle.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/utils/IWeightable.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"

namespace brenmoor {

class BucketRewardsEntryDescription : public engine::Reflected, public IWeightable {
public:
    int32_t id = 0;
    // Stored as "weight": the draws of the entry per cycle and its share of each draw.
    int32_t weightValue = 0;
    int32_t weight() const override { return weightValue; }

public:
    using ReflectSelfType = BucketRewardsEntryDescription;
    const engine::ClassInfo& GetClassInfo() const override { return engine::ClassOf<BucketRewardsEntryDescription>(); }
    void* ReflectSelf() const override { return const_cast<BucketRewardsEntryDescription*>(this); }
    using ReflectBaseType = void;
    template <class B>
    static void ReflectFields(B& builder) {
        builder.template Field<&BucketRewardsEntryDescription::id>("id");
        builder.template Field<&BucketRewardsEntryDescription::weightValue>("weight");
    }
};
BRENMOOR_REGISTER(BucketRewardsEntryDescription)

class BucketRewardsItemDescription : public ItemDescription {
public:
    std::vector<std::unique_ptr<BucketRewardsEntryDescription>> rewardsEntries;
    int32_t resetCount = 0;
    BRENMOOR_REFLECT(BucketRewardsItemDescription, ItemDescription, rewardsEntries, resetCount)
};
BRENMOOR_REGISTER(BucketRewardsItemDescription)

class BucketRewardEntryNode : public JsonNode {
public:
    int32_t id = 0;
    // Draws of the entry in the current cycle.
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

}  // namespace brenmoor

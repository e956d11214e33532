#pragma once
// A fixed sequence of rewards: the guaranteed entries are handed out first, then the ordinary
// ones, one per grant, until both are used up.
#include <cstdint>
#include <vector>

#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/Rewards.h"

namespace brenmoor {

class PredefinedRewardsItemNode : public ItemNode {
public:
    int32_t rewardedCount = 0;
    BRENMOOR_REFLECT(PredefinedRewardsItemNode, ItemNode, rewardedCount)
};
BRENMOOR_REGISTER(PredefinedRewardsItemNode)

class PredefinedRewardsItemDescription : public ItemDescription {
public:
    std::vector<RewardsDescription> guaranteedRewards;
    std::vector<RewardsDescription> rewards;

    int32_t GetTotalRewardsCount() const { return static_cast<int32_t>(guaranteedRewards.size() + rewards.size()); }
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(PredefinedRewardsItemDescription, ItemDescription, guaranteedRewards, rewards)
};
BRENMOOR_REGISTER(PredefinedRewardsItemDescription)

class PredefinedRewardsItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    // Entries handed out so far, guaranteed ones included.
    int32_t rewardedCount = 0;

    const PredefinedRewardsItemDescription* predefinedRewardsItemDescription() const;
    // Negative once more were registered than the description lists.
    int entriesRemaining() const;
    // The next guaranteed entry (and one more handed out), or none once they are used up.
    const RewardsDescription* PickNextGuaranteedReward();
    // The next ordinary entry after the guaranteed ones (and one more handed out), or none.
    const RewardsDescription* PickNextReward();
    // The entry at the index of the given list (and one more handed out), or none.
    const RewardsDescription* PickNextReward(int32_t rewardIndex, const std::vector<RewardsDescription>& rewards);
    bool IsEmpty() const;
    // Saturates.
    void RegisterRewardedCount(int32_t count);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

}  // namespace brenmoor

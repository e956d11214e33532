/*
 * Hands out the entries of two reward lists in order, using one counter as the position in both.
 * The guaranteed list is indexed by the counter itself, the ordinary list by the counter minus the
 * number of guaranteed entries. A successful pick advances the counter, which is the only value
 * this class adds to the save data.
 */
#include "data/items/PredefinedRewards.h"

#include <algorithm>
#include <limits>

namespace brenmoor {

std::shared_ptr<BaseItem> PredefinedRewardsItemDescription::CreateItem() const {
    return std::make_shared<PredefinedRewardsItem>(this);
}

// Null when the item has no description or one of another class; the callers then behave as if
// there were no rewards.
const PredefinedRewardsItemDescription* PredefinedRewardsItem::predefinedRewardsItemDescription() const {
    return dynamic_cast<const PredefinedRewardsItemDescription*>(itemDescription());
}

int PredefinedRewardsItem::entriesRemaining() const {
    const PredefinedRewardsItemDescription* d = predefinedRewardsItemDescription();
    const int64_t total = d != nullptr ? d->GetTotalRewardsCount() : 0;
    // Subtracted in 64 bits and clamped, so an extreme count cannot overflow. A total of 5 with 7
    // registered gives -2.
    return static_cast<int>(std::clamp<int64_t>(total - rewardedCount, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

const RewardsDescription* PredefinedRewardsItem::PickNextGuaranteedReward() {
    const PredefinedRewardsItemDescription* d = predefinedRewardsItemDescription();
    if (d == nullptr) return nullptr;
    return PickNextReward(rewardedCount, d->guaranteedRewards);
}

const RewardsDescription* PredefinedRewardsItem::PickNextReward() {
    const PredefinedRewardsItemDescription* d = predefinedRewardsItemDescription();
    if (d == nullptr) return nullptr;
    // With 2 guaranteed entries, a count of 3 gives index 1, the second ordinary entry. A count of
    // 1 gives -1, so nothing is returned while guaranteed entries remain.
    const int64_t index = static_cast<int64_t>(rewardedCount) - static_cast<int64_t>(d->guaranteedRewards.size());
    if (index < 0 || index > std::numeric_limits<int32_t>::max()) return nullptr;
    return PickNextReward(static_cast<int32_t>(index), d->rewards);
}

const RewardsDescription* PredefinedRewardsItem::PickNextReward(int32_t rewardIndex,
                                                                const std::vector<RewardsDescription>& rewards) {
    if (rewardIndex < 0 || static_cast<size_t>(rewardIndex) >= rewards.size()) return nullptr;
    // Counted only after the range check, so a failed pick leaves the position unchanged. The
    // returned pointer refers into the caller's list and lasts only as long as that list is
    // unchanged.
    RegisterRewardedCount(1);
    return &rewards[static_cast<size_t>(rewardIndex)];
}

bool PredefinedRewardsItem::IsEmpty() const {
    const PredefinedRewardsItemDescription* d = predefinedRewardsItemDescription();
    if (d == nullptr) return true;
    // The sizes are cast to signed because the difference is negative while guaranteed entries
    // remain. With 2 guaranteed and 3 ordinary entries the item is empty from a count of 5 on.
    return static_cast<int64_t>(rewardedCount) - static_cast<int64_t>(d->guaranteedRewards.size()) >=
           static_cast<int64_t>(d->rewards.size());
}

void PredefinedRewardsItem::RegisterRewardedCount(int32_t count) {
    // The sum is formed in 64 bits, since signed 32-bit overflow would be undefined. A negative
    // count lowers the position.
    rewardedCount = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(rewardedCount) + count,
                                                             std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max()));
}

std::unique_ptr<ItemNode> PredefinedRewardsItem::WriteSaveDataImpl() {
    auto node = std::make_unique<PredefinedRewardsItemNode>();
    node->rewardedCount = rewardedCount;
    return node;
}

void PredefinedRewardsItem::ReadSaveDataImpl(const ItemNode& node) {
    // A node of another class leaves the count as it was.
    if (const auto* n = dynamic_cast<const PredefinedRewardsItemNode*>(&node)) rewardedCount = n->rewardedCount;
}

}  // namespace brenmoor

#include "meta/ChestManager.h"

#include "backend/services/IChestService.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"

namespace brenmoor {

int ChestManager::TryGrantPendingChestRewardItems() {
    if (localUser_ == nullptr) return 0;
    // Collected first, then changed: granting adds items to the list being walked.
    std::vector<PendingChestRewardsItem*> pending;
    for (const auto& owned : localUser_->items())
        if (auto* item = dynamic_cast<PendingChestRewardsItem*>(owned.get())) pending.push_back(item);
    for (PendingChestRewardsItem* item : pending) {
        const std::vector<ResourceReward> rewards = item->rewards;
        localUser_->TryRemoveItem(item);
        for (const ResourceReward& reward : rewards)
            if (reward.resourceItemDescription() != nullptr && reward.count > 0) reward.Apply(*localUser_);
        if (chestService_ != nullptr) chestService_->CollectPendingChestRewards(nullptr);
    }
    return static_cast<int>(pending.size());
}

}  // namespace brenmoor

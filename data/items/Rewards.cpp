// Compiled once so that the reward descriptions are registered in every program.
#include "data/items/Rewards.h"

#include "data/saves/LocalUserNodeExtensions.h"

namespace brenmoor {

namespace {

std::vector<std::shared_ptr<const Reward>> ResourceRewards(const RewardsDescription& rewards) {
    std::vector<std::shared_ptr<const Reward>> out;
    for (const ResourceRewardDescription& r : rewards.resourceRewards)
        if (r.resourceItemDescription != nullptr)
            out.push_back(std::make_shared<ResourceReward>(r.resourceItemDescription, r.count));
    return out;
}

}  // namespace

std::vector<std::shared_ptr<const Reward>> RewardsDescription::CreateRewards(const LocalUser&) const {
    return ResourceRewards(*this);
}

std::vector<std::shared_ptr<const Reward>> RewardsDescription::CreateRewards(const LocalUserNode&) const {
    return ResourceRewards(*this);
}

std::vector<ItemNode*> RewardsDescription::ApplyRewards(LocalUserNode& userNode, IdPoolInt32& uidPool) const {
    std::vector<ItemNode*> out;
    for (const ResourceRewardDescription& r : resourceRewards) {
        if (r.resourceItemDescription == nullptr) continue;
        for (ItemNode* node : LocalUserNodeExtensions::AddItem(userNode, *r.resourceItemDescription, uidPool, r.count))
            out.push_back(node);
    }
    return out;
}

}  // namespace brenmoor

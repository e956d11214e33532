#pragma once
// Reward nodes as the saved user's edits read them: resources to add, mastery to grow, and
// the rewards waiting in an opened chest.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/items/ItemNodes.h"

namespace brenmoor {

// The base of the reward kinds; a reward node of its own carries nothing.
class RewardNode : public JsonNode {
public:
    BRENMOOR_REFLECT(RewardNode, JsonNode)
};
BRENMOOR_REGISTER(RewardNode)

class ResourceRewardNode : public RewardNode {
public:
    int32_t count = 0;
    // The rewarded item description's id.
    int32_t id = 0;
    BRENMOOR_REFLECT(ResourceRewardNode, RewardNode, count, id)
};
BRENMOOR_REGISTER(ResourceRewardNode)

// Experience (count) for the snake skin of that id.
class SnakeMasteryRewardNode : public RewardNode {
public:
    int32_t count = 0;
    int32_t id = 0;
    BRENMOOR_REFLECT(SnakeMasteryRewardNode, RewardNode, count, id)
};
BRENMOOR_REGISTER(SnakeMasteryRewardNode)

class PendingResourceRewardNode : public JsonNode {
public:
    int32_t count = 0;
    // Its id is the rewarded item description's id.
    std::unique_ptr<ItemComponentNode> description;
    BRENMOOR_REFLECT(PendingResourceRewardNode, JsonNode, count, description)
};
BRENMOOR_REGISTER(PendingResourceRewardNode)

class PendingChestRewardsItemNode : public ItemNode {
public:
    int32_t chestItemDescriptionId = 0;
    std::optional<std::vector<std::unique_ptr<PendingResourceRewardNode>>> rewards;
    // The converted card rarities, as their numbers.
    std::optional<std::vector<int32_t>> cardRarityTypes;
    BRENMOOR_REFLECT(PendingChestRewardsItemNode, ItemNode, chestItemDescriptionId, rewards, cardRarityTypes)
};
BRENMOOR_REGISTER(PendingChestRewardsItemNode)

struct PendingChestRewardsItemNodeExtensions {
    // One resource reward per pending reward, in order; empty for a null node or no rewards.
    static std::vector<std::unique_ptr<ResourceRewardNode>> GetRewards(
        const PendingChestRewardsItemNode* pendingChestRewardsItemNode) {
        std::vector<std::unique_ptr<ResourceRewardNode>> out;
        if (pendingChestRewardsItemNode == nullptr || !pendingChestRewardsItemNode->rewards) return out;
        for (const auto& pending : *pendingChestRewardsItemNode->rewards) {
            auto reward = std::make_unique<ResourceRewardNode>();
            if (pending) {
                reward->count = pending->count;
                reward->id = pending->description ? pending->description->id : 0;
            }
            out.push_back(std::move(reward));
        }
        return out;
    }
};

}  // namespace brenmoor

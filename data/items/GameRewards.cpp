#include "data/items/GameRewards.h"

#include <algorithm>
#include <limits>

#include "data/items/QueuedChests.h"
#include "data/items/SnakeSkinItem.h"

namespace brenmoor {

namespace {
int32_t AddGameRewardSaturating(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
int32_t ItemId(const Reward& reward) { return reward.itemDescription() != nullptr ? reward.itemDescription()->id : 0; }
}  // namespace

GameRewards::GameRewards(std::vector<std::shared_ptr<const Reward>> rewards_,
                         std::vector<TaskProgressNode> tasksProgress_)
    : rewards(std::move(rewards_)), tasksProgress(std::move(tasksProgress_)) {
    // Resource rewards grouped by item, in order of first appearance; other kinds are skipped.
    std::vector<std::shared_ptr<ResourceReward>> resources;
    std::shared_ptr<SnakeMasteryReward> mastery;
    for (const std::shared_ptr<const Reward>& reward : rewards) {
        if (!reward) continue;
        if (const auto* snake = dynamic_cast<const SnakeMasteryReward*>(reward.get())) {
            if (!mastery)
                mastery = std::make_shared<SnakeMasteryReward>(snake->snakeSkinItemDescription(), snake->count);
            else if (ItemId(*mastery) == ItemId(*snake))
                mastery->count = AddGameRewardSaturating(mastery->count, snake->count);
            continue;
        }
        const auto* resource = dynamic_cast<const ResourceReward*>(reward.get());
        if (resource == nullptr) continue;
        bool merged = false;
        for (const auto& shown : resources)
            if (ItemId(*shown) == ItemId(*resource)) {
                shown->count = AddGameRewardSaturating(shown->count, resource->count);
                merged = true;
                break;
            }
        if (!merged)
            resources.push_back(std::make_shared<ResourceReward>(resource->resourceItemDescription(), resource->count));
    }
    for (auto& resource : resources) displayedRewards.push_back(std::move(resource));
    if (mastery) {
        snakeMasteryReward = mastery;
        displayedRewards.push_back(std::move(mastery));
    }
}

bool GameRewards::HasReward(const std::function<bool(const ResourceReward&)>& predicate) const {
    for (const auto& reward : displayedRewards) {
        if (!reward || dynamic_cast<const SnakeMasteryReward*>(reward.get()) != nullptr) continue;
        if (const auto* resource = dynamic_cast<const ResourceReward*>(reward.get()))
            if (predicate(*resource)) return true;
    }
    return false;
}

bool GameRewards::HasChestReward() const {
    return HasReward([](const ResourceReward& reward) {
        return dynamic_cast<const QueuedChestItemDescription*>(reward.resourceItemDescription()) != nullptr;
    });
}

bool GameRewards::HasItemReward(int32_t itemId) const {
    return HasReward([itemId](const ResourceReward& reward) { return ItemId(reward) == itemId; });
}

}  // namespace brenmoor

#pragma once
// The summary of what a finished match granted, for the result screens and reward flows: every
// reward applied, the merged list shown to the player, the merged mastery reward and the task
// progress the backend returned. Never saved.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/items/Rewards.h"
#include "data/items/TaskProgress.h"

namespace brenmoor {

class GameRewards {
public:
    GameRewards() = default;
    // The summary of the rewards applied, in order of application, and the task progress.
    GameRewards(std::vector<std::shared_ptr<const Reward>> rewards, std::vector<TaskProgressNode> tasksProgress);

    std::vector<std::shared_ptr<const Reward>> rewards;
    // One resource reward per item (summed, at the first one's place), then the mastery reward.
    std::vector<std::shared_ptr<const Reward>> displayedRewards;
    // The first skin's mastery rewards, merged; mastery of later skins is not shown.
    std::shared_ptr<const SnakeMasteryReward> snakeMasteryReward;
    std::vector<TaskProgressNode> tasksProgress;

    int32_t snakeMasteryExp() const { return snakeMasteryReward ? snakeMasteryReward->count : 0; }
    // Some displayed resource reward satisfies the predicate (the mastery entry never does).
    bool HasReward(const std::function<bool(const ResourceReward&)>& predicate) const;
    bool HasChestReward() const;
    bool HasItemReward(int32_t itemId) const;
    bool IsEmpty() const { return displayedRewards.empty(); }
};

}  // namespace brenmoor

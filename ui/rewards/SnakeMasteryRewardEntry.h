#pragma once
// The rewards list's entry of a skin's mastery experience. Made, it levels the skin up as far
// as the experience allows (one backend confirmation a level) and shows a loading panel until
// every level-up is answered; appearing, it shows the reward of each level left, one after
// another, or, without a level-up, the experience towards the next level on a tap.
#include <deque>
#include <memory>
#include <vector>

#include "ui/rewards/RewardEntry.h"

namespace brenmoor {

namespace engine {
class Button;
}
class BaseResourceRewardDescription;
class BrenmoorLocalUser;
class IRequest;
class SnakeMasteryReward;
class SnakeSkinItem;

class SnakeMasteryRewardEntry : public RewardEntry {
public:
    engine::GameObject* loadingPanel = nullptr;
    engine::GameObject* contentPanel = nullptr;
    engine::GameObject* masteryExpPanel = nullptr;
    engine::GameObject* milestonePanel = nullptr;
    engine::Transform* milestoneIconContainer = nullptr;
    engine::Transform* milestoneSpriteIconContainer = nullptr;
    engine::Text* tooltipProgress = nullptr;
    // The entry's own button: shows the tooltip when no level was gained.
    engine::Button* button = nullptr;
    // Seconds each level's reward is shown.
    float nextLevelUpDuration = 1.5f;
    BrenmoorLocalUser* localUser = nullptr;
    std::shared_ptr<const SnakeMasteryReward> snakeMasteryReward;
    // The first reward of each level left, in order.
    std::vector<const BaseResourceRewardDescription*> levelUpRewards;
    // Oldest first.
    std::deque<std::shared_ptr<IRequest>> levelUpRequests;
    SnakeSkinItem* snakeSkinItem = nullptr;

    using RewardEntry::SetReward;
    void SetReward(const std::string& rewardName, std::shared_ptr<const Reward> value, bool canBeBoosted) override;
    void CreateIcon(const Reward& value) override;
    bool ShouldDisplayAmount(const Reward&) const override { return true; }
    engine::Routine PlayAppearAnimation() override;
    bool AreRewardsReady() const { return levelUpRequests.empty(); }

    // Drops the pending requests' callbacks.
    void OnDestroy() override;

private:
    void OnLevelUpAnswered();
    void ShowLoading();

    // An answer that came before its request was kept (an answer given at once).
    int earlyAnswers_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor

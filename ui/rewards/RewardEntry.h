#pragma once
// One shown reward of a rewards list: its icon, amount and name, an optional boost button, and
// the count-up of its amount after a boost. Kinds differ in what the panel picks them for.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class BattlePassExperienceBar;
class BattlePassItem;
class ClipAnimation;
class Reward;
class Tooltip;

class RewardEntry : public engine::Component {
public:
    engine::Event<> BoostEvent;
    engine::Transform* iconContainer = nullptr;
    engine::Transform* spriteIconContainer = nullptr;
    engine::Text* amountLabel = nullptr;
    engine::Text* nameLabel = nullptr;
    engine::GameObject* boostButton = nullptr;
    std::shared_ptr<const Reward> reward;
    // Seconds of the count-up after a boost.
    float boostDuration = 2.0f;
    Tooltip* tooltip = nullptr;
    // Plays its first clip as the entry appears; none appears at once.
    ClipAnimation* animation = nullptr;

    virtual void SetReward(const std::string& rewardName, std::shared_ptr<const Reward> value, bool canBeBoosted);
    void SetReward(std::shared_ptr<const Reward> value, bool canBeBoosted);
    virtual void CreateIcon(const Reward& value);
    virtual void SetAmount(const Reward& value);
    // Two or more, or one of a stackable item (a single coin shows its 1).
    virtual bool ShouldDisplayAmount(const Reward& value) const;
    virtual engine::Routine PlayAppearAnimation();

    // The boost button.
    void OnBoost();
    // Hides the boost button and counts the amount up to (factor + 1) x count; nothing without
    // a boost button.
    void Boost(float factor);
    bool boosted() const { return boosted_; }

private:
    engine::Routine CountUp(float factor);
    bool boosted_ = false;
};

// Shows its lock while the premium track is not owned.
class PremiumRewardEntry : public RewardEntry {
public:
    engine::GameObject* lockedIcon = nullptr;
    void SetReward(const std::string& rewardName, std::shared_ptr<const Reward> value, bool canBeBoosted) override;
};

// The mastery entry has its own file; the piggy bank's is with the piggy-bank screens, whose
// template the panel picks for the bank's reward.
// Battle pass experience: the reward, then the pass's progress (the current level's bar and
// text); the pass comes from `currentPass`, which the root fills.
class BattlePassExperienceRewardEntry : public RewardEntry {
public:
    BattlePassExperienceBar* experienceBar = nullptr;
    engine::Text* progressTooltip = nullptr;
    static std::function<BattlePassItem*()>& currentPass();
    using RewardEntry::SetReward;
    void SetReward(const std::string& rewardName, std::shared_ptr<const Reward> value, bool canBeBoosted) override;
};

}  // namespace brenmoor

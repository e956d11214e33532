#pragma once
// The screens of the reward flows: the battle-pass level-up (one level taken through the
// battle-pass manager) and the player level-up (one level confirmed by the backend); the chest
// reveal is menus/rewards/ChestRevealMenu. Each calls back when the player continues; its
// continue button shows once the answer is in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "data/items/Costs.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace brenmoor {

class BattlePassManager;
class BrenmoorLocalUser;
class ChestItem;
class ChestItemDescription;
class ChestManager;
class LevelUpController;
class MenuBase;
class PlayerLevelItem;
class Reward;
class ResourceReward;

namespace engine {
class Text;
}

// What the screens reach of the application; the root fills it.
struct RewardsFlowMenuServices {
    std::function<ChestManager*()> chestManager;
    std::function<LevelUpController*()> levelUpController;
    std::function<BrenmoorLocalUser*()> localUser;
    static RewardsFlowMenuServices& Get();
};

// The common part: a title, the reward lines and a continue button.
class RewardsFlowMenu : public engine::Component {
public:
    engine::Text* rewardsText = nullptr;
    engine::GameObject* continueButton = nullptr;
    bool destroyMenuOnCallback = false;
    std::function<void()> callback;

    // What the screen lists, one "name xcount" line each.
    const std::vector<std::string>& rewardLines() const { return rewardLines_; }
    bool answered() const { return answered_; }
    void OnContinueClicked();

protected:
    void ShowRewards(std::vector<std::string> lines);
    // Runs when continuing, before the menu goes.
    virtual void OnContinue() {}

private:
    std::vector<std::string> rewardLines_;
    bool answered_ = false;
    bool continued_ = false;
};

class BattlePassLevelUpMenu final : public RewardsFlowMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/BattlePassLevelUpMenu";
    // The level reached.
    int level = 0;
    static BattlePassLevelUpMenu* Create(BattlePassManager& manager, bool destroyMenuOnCallback,
                                         std::function<void()> callback);
};

class LevelUpMenu final : public RewardsFlowMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/LevelUpMenu";
    static LevelUpMenu* TryCreate(PlayerLevelItem& level, bool destroyMenuOnCallback, std::function<void()> callback);

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The reward lines of resource rewards and of any rewards.
std::vector<std::string> RewardLines(const std::vector<ResourceReward>& rewards);
std::vector<std::string> RewardLines(const std::vector<std::shared_ptr<const Reward>>& rewards);

void RegisterRewardsFlowMenuTemplates();

}  // namespace brenmoor

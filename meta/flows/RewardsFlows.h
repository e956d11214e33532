#pragma once
// A chain of reward screens that shows, one after another, what the player earned and has not
// seen: every owned chest on the reveal screen, then each battle-pass level, then each player
// level, and calls back once nothing is left. What comes next is decided afresh from the
// user's items at each step, so chests a level granted are opened before the callback runs.
#include <functional>
#include <memory>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "data/items/Costs.h"

namespace brenmoor {

class BattlePassManager;
class BrenmoorLocalUser;
class ChestItem;
class PlayerLevelItem;

// The screens a flow opens live above this layer; the root fills them. Each calls back when
// the player is done with it.
struct RewardsFlowScreens {
    std::function<BrenmoorLocalUser*()> localUser;
    std::function<BattlePassManager*()> battlePassManager;
    // Opens the chest through the chest manager and shows its contents.
    std::function<void(ChestItem& chest, ChestOpenMethod method, const std::vector<ResourceCostDescription>* skipCosts,
                       bool destroyMenuOnCallback, std::function<void()> callback)>
        openChestReveal;
    // Takes one level through the battle-pass manager and shows its rewards.
    std::function<void(BattlePassManager& manager, bool destroyMenuOnCallback, std::function<void()> callback)>
        openBattlePassLevelUp;
    // Opens when the level can be taken, otherwise calls back at once.
    std::function<void(PlayerLevelItem& level, bool destroyMenuOnCallback, std::function<void()> callback)>
        tryOpenPlayerLevelUp;

    static RewardsFlowScreens& Get();
};

class BaseRewardsFlow : public std::enable_shared_from_this<BaseRewardsFlow> {
public:
    BaseRewardsFlow(bool destroyMenuOnCallback, std::function<void()> callback, ChestOpenMethod chestOpenMethod);
    virtual ~BaseRewardsFlow() = default;
    BaseRewardsFlow(const BaseRewardsFlow&) = delete;
    BaseRewardsFlow& operator=(const BaseRewardsFlow&) = delete;

    ChestOpenMethod chestOpenMethod;
    bool destroyMenuOnCallback;
    std::function<void()> callback;
    BrenmoorLocalUser* localUser;

    // An owned chest, or a battle-pass or player level to take.
    static bool canStart();
    static std::shared_ptr<BaseRewardsFlow> Start(bool destroyMenuOnCallback, std::function<void()> callback,
                                                  ChestOpenMethod chestOpenMethod);

    // Shows the first thing still pending, or calls back when nothing is.
    virtual void NextStep();

protected:
    // This flow's NextStep, keeping the flow alive while a screen holds it.
    std::function<void()> NextStepCallback();
    void BaseNextStep();
    // Opens a screen (`screen` names it) or starts a nested flow (`screen` null) with this
    // flow's next step as its callback. One that cannot open calls back before `open` returns;
    // when what it was to show is still pending the flow ends there, keeping it for a later
    // flow, rather than asking for it again and again.
    void OpenStep(const char* screen, const std::function<void(std::function<void()>)>& open,
                  const std::function<bool()>& stillPending);
    // Calls the callback, once.
    void Finish();
};

class BattlePassRewardsFlow final : public BaseRewardsFlow {
public:
    BattlePassRewardsFlow(BattlePassManager* battlePassManager, bool destroyMenuOnCallback,
                          std::function<void()> callback);
    BattlePassManager* battlePassManager;

    static bool canStart();
    static std::shared_ptr<BattlePassRewardsFlow> Start(bool destroyMenuOnCallback, std::function<void()> callback);
    void NextStep() override;

private:
    void ShowLevelUp();
};

class LevelUpRewardsFlow final : public BaseRewardsFlow {
public:
    LevelUpRewardsFlow(bool destroyMenuOnCallback, std::function<void()> callback);

    static bool canStart();
    static std::shared_ptr<LevelUpRewardsFlow> Start(bool destroyMenuOnCallback, std::function<void()> callback);
    void NextStep() override;

private:
    void ShowLevelUp();
};

}  // namespace brenmoor

#include "meta/flows/RewardsFlows.h"

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/PlayerItems.h"
#include "meta/BattlePassManager.h"

namespace brenmoor {

namespace {
BrenmoorLocalUser* FlowLocalUser() {
    const RewardsFlowScreens& screens = RewardsFlowScreens::Get();
    return screens.localUser ? screens.localUser() : nullptr;
}
BattlePassManager* FlowBattlePassManager() {
    const RewardsFlowScreens& screens = RewardsFlowScreens::Get();
    return screens.battlePassManager ? screens.battlePassManager() : nullptr;
}
}  // namespace

RewardsFlowScreens& RewardsFlowScreens::Get() {
    static RewardsFlowScreens screens;
    return screens;
}

// ---------------------------------------------------------------- base

BaseRewardsFlow::BaseRewardsFlow(bool destroyMenuOnCallback, std::function<void()> callback,
                                 ChestOpenMethod chestOpenMethod)
    : chestOpenMethod(chestOpenMethod),
      destroyMenuOnCallback(destroyMenuOnCallback),
      callback(std::move(callback)),
      localUser(FlowLocalUser()) {}

bool BaseRewardsFlow::canStart() {
    BrenmoorLocalUser* user = FlowLocalUser();
    if (user != nullptr && user->FindItem<ChestItem>() != nullptr) return true;
    return BattlePassRewardsFlow::canStart() || LevelUpRewardsFlow::canStart();
}

std::shared_ptr<BaseRewardsFlow> BaseRewardsFlow::Start(bool destroyMenuOnCallback, std::function<void()> callback,
                                                        ChestOpenMethod chestOpenMethod) {
    auto flow = std::make_shared<BaseRewardsFlow>(destroyMenuOnCallback, std::move(callback), chestOpenMethod);
    flow->NextStep();
    return flow;
}

std::function<void()> BaseRewardsFlow::NextStepCallback() {
    std::shared_ptr<BaseRewardsFlow> self = shared_from_this();
    return [self] { self->NextStep(); };
}

void BaseRewardsFlow::NextStep() { BaseNextStep(); }

void BaseRewardsFlow::BaseNextStep() {
    const RewardsFlowScreens& screens = RewardsFlowScreens::Get();
    // The reveal screen opens the chest, which leaves the user: the next step finds the next.
    if (ChestItem* chest = localUser != nullptr ? localUser->FindItem<ChestItem>() : nullptr;
        chest != nullptr && screens.openChestReveal) {
        screens.openChestReveal(*chest, chestOpenMethod, nullptr, true, NextStepCallback());
        return;
    }
    if (BattlePassRewardsFlow::canStart()) {
        BattlePassRewardsFlow::Start(destroyMenuOnCallback, NextStepCallback());
        return;
    }
    if (LevelUpRewardsFlow::canStart()) {
        LevelUpRewardsFlow::Start(destroyMenuOnCallback, NextStepCallback());
        return;
    }
    if (auto done = std::move(callback)) {
        callback = nullptr;
        done();
    }
}

// ---------------------------------------------------------------- battle pass

BattlePassRewardsFlow::BattlePassRewardsFlow(BattlePassManager* battlePassManager, bool destroyMenuOnCallback,
                                             std::function<void()> callback)
    : BaseRewardsFlow(destroyMenuOnCallback, std::move(callback), ChestOpenMethod::BattlePass),
      battlePassManager(battlePassManager) {}

bool BattlePassRewardsFlow::canStart() {
    BattlePassManager* manager = FlowBattlePassManager();
    return manager != nullptr && manager->canLevelUp();
}

std::shared_ptr<BattlePassRewardsFlow> BattlePassRewardsFlow::Start(bool destroyMenuOnCallback,
                                                                    std::function<void()> callback) {
    auto flow = std::make_shared<BattlePassRewardsFlow>(FlowBattlePassManager(), destroyMenuOnCallback,
                                                        std::move(callback));
    flow->ShowLevelUp();
    return flow;
}

void BattlePassRewardsFlow::ShowLevelUp() {
    const RewardsFlowScreens& screens = RewardsFlowScreens::Get();
    if (battlePassManager == nullptr) {
        BaseNextStep();
        return;
    }
    if (screens.openBattlePassLevelUp) {
        screens.openBattlePassLevelUp(*battlePassManager, destroyMenuOnCallback, NextStepCallback());
        return;
    }
    // No screen to show it on: the level is still taken, so the flow moves on.
    std::function<void()> next = NextStepCallback();
    battlePassManager->TryLevelUp([next](const BattlePassManager::Rewards&) { next(); });
}

void BattlePassRewardsFlow::NextStep() {
    if (battlePassManager != nullptr && battlePassManager->canLevelUp()) {
        BattlePassRewardsFlow::Start(destroyMenuOnCallback, NextStepCallback());
        return;
    }
    BaseNextStep();
}

// ---------------------------------------------------------------- player level

LevelUpRewardsFlow::LevelUpRewardsFlow(bool destroyMenuOnCallback, std::function<void()> callback)
    : BaseRewardsFlow(destroyMenuOnCallback, std::move(callback), ChestOpenMethod::LevelUp) {}

bool LevelUpRewardsFlow::canStart() {
    BrenmoorLocalUser* user = FlowLocalUser();
    PlayerLevelItem* level = user != nullptr ? user->playerLevelItem() : nullptr;
    return level != nullptr && level->CanLevelUp();
}

std::shared_ptr<LevelUpRewardsFlow> LevelUpRewardsFlow::Start(bool destroyMenuOnCallback,
                                                              std::function<void()> callback) {
    auto flow = std::make_shared<LevelUpRewardsFlow>(destroyMenuOnCallback, std::move(callback));
    flow->ShowLevelUp();
    return flow;
}

void LevelUpRewardsFlow::ShowLevelUp() {
    const RewardsFlowScreens& screens = RewardsFlowScreens::Get();
    PlayerLevelItem* level = localUser != nullptr ? localUser->playerLevelItem() : nullptr;
    // Without a screen the level stays for a later flow: going on here would ask again at once.
    if (level == nullptr || !screens.tryOpenPlayerLevelUp) {
        if (auto done = std::move(callback)) {
            callback = nullptr;
            done();
        }
        return;
    }
    screens.tryOpenPlayerLevelUp(*level, destroyMenuOnCallback, NextStepCallback());
}

void LevelUpRewardsFlow::NextStep() {
    if (LevelUpRewardsFlow::canStart()) {
        LevelUpRewardsFlow::Start(destroyMenuOnCallback, NextStepCallback());
        return;
    }
    BaseNextStep();
}

}  // namespace brenmoor

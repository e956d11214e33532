/*
 * Runs a chain of reward screens in which each screen or nested flow is handed the current flow's
 * next step as its callback. BaseNextStep picks chests first, then battle-pass levels, then player
 * levels; the two derived flows use up their own levels before falling back to it. Screens and
 * nested flows are started through OpenStep, which tells one that really opened from one that
 * called back at once. Flows stay alive through the shared pointers inside those callbacks and the
 * one Start returns, so they have to be created with make_shared.
 */
#include "meta/flows/RewardsFlows.h"

#include <string>

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/PlayerItems.h"
#include "engine/Log.h"
#include "meta/BattlePassManager.h"

namespace brenmoor {

namespace {
// An unset provider counts as having no user, so callers need a single null check for both cases.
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
    // Created on first use and kept until the program ends, which is why the flows can capture it
    // by reference in callbacks that outlive the call.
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
    // The first step runs here and not in the constructor because shared_from_this works only once
    // a shared_ptr owns the flow. With nothing pending, the callback has already run when Start
    // returns.
    flow->NextStep();
    return flow;
}

std::function<void()> BaseRewardsFlow::NextStepCallback() {
    std::shared_ptr<BaseRewardsFlow> self = shared_from_this();
    // NextStep is virtual, so a derived flow resumes with its own remaining levels, not with the
    // base order.
    return [self] { self->NextStep(); };
}

void BaseRewardsFlow::NextStep() { BaseNextStep(); }

// Sorts callbacks by when they arrive. One that comes while `open` is still running is only noted,
// and the decision waits until `open` has returned; one that comes later moves the flow on
// directly. Without this split, a screen that refuses at once would be asked for again from inside
// its own call, without end.
void BaseRewardsFlow::OpenStep(const char* screen, const std::function<void(std::function<void()>)>& open,
                               const std::function<bool()>& stillPending) {
    struct Opening {
        bool open = true;
        bool calledBack = false;
    };
    // Shared with the lambda because a screen may call back long after this function has returned.
    auto opening = std::make_shared<Opening>();
    std::shared_ptr<BaseRewardsFlow> self = shared_from_this();
    open([self, opening] {
        if (opening->open) {
            opening->calledBack = true;
            return;
        }
        self->NextStep();
    });
    opening->open = false;
    if (!opening->calledBack) return;  // shown: its callback moves the flow on
    // An immediate callback with nothing left pending means the work was done without waiting, so
    // the flow continues below. If something is still pending, the whole flow ends, and later
    // kinds of reward wait too: a battle-pass screen that refuses also holds back the player
    // levels.
    if (stillPending()) {
        // A nested flow that ended this way has said so already.
        if (screen != nullptr)
            engine::Log::Error(std::string("[RewardsFlow] the ") + screen +
                               " could not open; what it was to show is kept for later");
        Finish();
        return;
    }
    NextStep();
}

void BaseRewardsFlow::Finish() {
    // The callback is moved out before it runs, so a second Finish, even one made from inside
    // done(), finds it empty. The explicit reset is needed because a moved-from std::function has
    // an unspecified value.
    if (auto done = std::move(callback)) {
        callback = nullptr;
        done();
    }
}

void BaseRewardsFlow::BaseNextStep() {
    const RewardsFlowScreens& screens = RewardsFlowScreens::Get();
    // The reveal screen opens the chest, which leaves the user: the next step finds the next.
    if (ChestItem* chest = localUser != nullptr ? localUser->FindItem<ChestItem>() : nullptr;
        chest != nullptr && screens.openChestReveal) {
        // Watches the chest without owning it. Once the reveal has opened the chest and the last
        // owner lets go, this expires; the raw pointer could not tell that, and a shared_ptr would
        // keep it from ever expiring.
        std::weak_ptr<BaseItem> owned;
        for (const auto& item : localUser->items())
            if (item.get() == chest) owned = item;
        const ChestOpenMethod method = chestOpenMethod;
        OpenStep(
            "chest reveal",
            [&screens, chest, method](std::function<void()> next) {
                // The reveal gets true for its menu flag whatever the flow's own
                // destroyMenuOnCallback says.
                screens.openChestReveal(*chest, method, nullptr, true, std::move(next));
            },
            [owned] { return !owned.expired(); });
        return;
    }
    const bool destroy = destroyMenuOnCallback;
    // Reached when no chest is left or no reveal screen is set, so chests granted by one level are
    // shown before the next kind of level starts.
    if (BattlePassRewardsFlow::canStart()) {
        OpenStep(
            nullptr, [destroy](std::function<void()> next) { BattlePassRewardsFlow::Start(destroy, std::move(next)); },
            &BattlePassRewardsFlow::canStart);
        return;
    }
    if (LevelUpRewardsFlow::canStart()) {
        OpenStep(
            nullptr, [destroy](std::function<void()> next) { LevelUpRewardsFlow::Start(destroy, std::move(next)); },
            &LevelUpRewardsFlow::canStart);
        return;
    }
    Finish();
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
    // Does not test canStart itself; BaseNextStep and NextStep do so before they call Start.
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
        BattlePassManager* manager = battlePassManager;
        const bool destroy = destroyMenuOnCallback;
        OpenStep(
            "battle-pass level-up screen",
            [&screens, manager, destroy](std::function<void()> next) {
                screens.openBattlePassLevelUp(*manager, destroy, std::move(next));
            },
            [manager] { return manager->canLevelUp(); });
        return;
    }
    // No screen to show it on: the level is still taken, so the flow moves on.
    std::function<void()> next = NextStepCallback();
    // `next` holds a shared pointer to this flow, which keeps it alive until the manager calls
    // back.
    battlePassManager->TryLevelUp([next](const BattlePassManager::Rewards&) { next(); });
}

// Each further level gets its own nested flow. With three levels, the first flow starts a second
// and that one a third; the third finds no level left, opens the granted chests through
// BaseNextStep and finishes, and the callbacks then unwind through the second to the first.
void BattlePassRewardsFlow::NextStep() {
    if (BattlePassManager* manager = battlePassManager; manager != nullptr && manager->canLevelUp()) {
        const bool destroy = destroyMenuOnCallback;
        OpenStep(
            nullptr, [destroy](std::function<void()> next) { BattlePassRewardsFlow::Start(destroy, std::move(next)); },
            [manager] { return manager->canLevelUp(); });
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
    // Uses the user stored at construction, whereas canStart asks the provider again.
    PlayerLevelItem* level = localUser != nullptr ? localUser->playerLevelItem() : nullptr;
    // Without a screen the level stays for a later flow: going on here would ask again at once.
    if (level == nullptr || !screens.tryOpenPlayerLevelUp) {
        Finish();
        return;
    }
    const bool destroy = destroyMenuOnCallback;
    OpenStep(
        "level-up screen",
        [&screens, level, destroy](std::function<void()> next) {
            screens.tryOpenPlayerLevelUp(*level, destroy, std::move(next));
        },
        &LevelUpRewardsFlow::canStart);
}

void LevelUpRewardsFlow::NextStep() {
    if (LevelUpRewardsFlow::canStart()) {
        const bool destroy = destroyMenuOnCallback;
        OpenStep(
            nullptr, [destroy](std::function<void()> next) { LevelUpRewardsFlow::Start(destroy, std::move(next)); },
            &LevelUpRewardsFlow::canStart);
        return;
    }
    // Chests granted by the levels are opened from here, with this flow's LevelUp method.
    BaseNextStep();
}

}  // namespace brenmoor

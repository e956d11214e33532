/*
 * Queues an action when something is waiting to be claimed and runs it through one process-wide
 * hook. The hook is read when the action starts, so it may be set after queueing.
 */
#include "meta/GrantPendingRewardsGameAction.h"

#include <memory>

#include "core/app/IGameActionQueue.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/PlayerItems.h"

namespace brenmoor {

namespace {
GrantPendingRewardsGameAction::FlowStarter& Starter() {
    static GrantPendingRewardsGameAction::FlowStarter starter;
    return starter;
}
}  // namespace

void GrantPendingRewardsGameAction::SetFlowStarter(FlowStarter starter) { Starter() = std::move(starter); }

bool GrantPendingRewardsGameAction::CanStartRewardsFlow(BrenmoorLocalUser* user, BattlePassItem* battlePass) {
    if (user == nullptr) return false;
    if (user->FindItem<ChestItem>() != nullptr) return true;
    if (battlePass != nullptr && battlePass->canLevelUp()) return true;
    PlayerLevelItem* level = user->playerLevelItem();
    return level != nullptr && level->CanLevelUp();
}

bool GrantPendingRewardsGameAction::TryEnqueue(IGameActionQueue& queue, BrenmoorLocalUser* user,
                                               BattlePassItem* battlePass) {
    if (!CanStartRewardsFlow(user, battlePass)) return false;
    queue.EnqueueGameAction(std::make_shared<GrantPendingRewardsGameAction>());
    return true;
}

void GrantPendingRewardsGameAction::Start() {
    // An empty hook, or one that returns false, falls through to EndEvent below. The lambda holds
    // a bare this, so the action must live until done is called. A hook returning false must not
    // call done, or EndEvent fires twice.
    if (Starter() && Starter()([this] { EndEvent.Invoke(this); })) return;
    EndEvent.Invoke(this);
}

}  // namespace brenmoor

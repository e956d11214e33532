#pragma once
// Grants what the player earned and has not seen yet (owned chests, a battle-pass level, a
// player level) through the rewards flow, each time the main menu is shown and something is
// pending. The flow's screens are a hook; without one the action ends at once.
#include <functional>

#include "core/app/IGameAction.h"

namespace brenmoor {

class BattlePassItem;
class BrenmoorLocalUser;
class IGameActionQueue;

class GrantPendingRewardsGameAction final : public IGameAction {
public:
    // Starts the rewards flow (its menus destroyed on the callback, chests opened without a
    // known cause) and calls back when it ends; false when there is no flow to run.
    using FlowStarter = std::function<bool(std::function<void()> done)>;
    static void SetFlowStarter(FlowStarter starter);

    // A chest item owned, or the battle pass or the player level able to level up.
    static bool CanStartRewardsFlow(BrenmoorLocalUser* user, BattlePassItem* battlePass);
    // Appends a new action when the flow can start; one already queued is not looked for.
    static bool TryEnqueue(IGameActionQueue& queue, BrenmoorLocalUser* user, BattlePassItem* battlePass);

    void Start() override;
};

}  // namespace brenmoor

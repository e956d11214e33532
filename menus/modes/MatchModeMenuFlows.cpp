/*
 * Connects the mode result menus to the real match menus. The user and the controller are reached
 * through functions called at the time of need, so a change of either is picked up without telling
 * this class. The one delicate path is the rewards flow, whose callback may arrive while the flow
 * is still starting.
 */
#include "menus/modes/MatchModeMenuFlows.h"

#include <memory>
#include <utility>

#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/LocalUser.h"
#include "match/controller/GameController.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/match/DeathTipMenu.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

MatchModeMenuFlows::MatchModeMenuFlows(std::function<const LocalUser*()> localUser,
                                       std::function<GameController*()> gameController)
    : localUser_(std::move(localUser)), gameController_(std::move(gameController)) {
    // Reads the static at each call instead of storing its value now, so the flow gets whichever
    // controller is running then.
    if (!gameController_) gameController_ = [] { return GameController::instance; };
}

void MatchModeMenuFlows::TryShowInterstitial(float, std::function<void(bool)> callback) {
    if (callback) callback(false);
}

bool MatchModeMenuFlows::StartGameOverRewards(bool destroyMenuOnCallback, std::function<void()> ended) {
    // The flow calls back at once when it does not start, while the result menus then go on
    // themselves: hold back a call made during the start so that `ended` runs exactly once.
    struct Pending {
        std::function<void()> ended;
        bool starting = true;
        bool endedWhileStarting = false;
    };
    auto pending = std::make_shared<Pending>();
    pending->ended = std::move(ended);
    const bool started =
        GameOverRewardsFlow::TryStart(gameController_(), destroyMenuOnCallback, [pending] {
            // A call during the start is just noted; whether it counts is decided once TryStart
            // has answered.
            if (pending->starting) {
                pending->endedWhileStarting = true;
                return;
            }
            // Emptied before it is run, so a second call finds nothing to run.
            if (auto done = std::exchange(pending->ended, nullptr)) done();
        });
    pending->starting = false;
    // A callback noted during a failed start is dropped here, as the caller goes on by itself.
    if (!started) return false;
    if (pending->endedWhileStarting)
        if (auto done = std::exchange(pending->ended, nullptr)) done();
    return true;
}

bool MatchModeMenuFlows::CanUsePowerUp(const PowerUpDescription* powerUp) const {
    const LocalUser* user = localUser_ ? localUser_() : nullptr;
    // No power-up means a revive without one, which costs nothing.
    if (powerUp == nullptr || user == nullptr) return true;
    return user->GetItemCount(*powerUp, false) > 0 || powerUp->CanAffordCost(*user);
}

void MatchModeMenuFlows::OpenNotEnoughResourceMenu(const PowerUpDescription* powerUp) {
    const LocalUser* user = localUser_ ? localUser_() : nullptr;
    if (powerUp == nullptr || user == nullptr) return;
    NotEnoughResourceMenus::TryCreate(*user, *powerUp, MenuBase::topMenu(), false);
}

void MatchModeMenuFlows::TryShowDeathTip(SnakeDeathType deathType, std::function<void()> callback) {
    DeathTipMenu::TryCreate(deathType, std::move(callback));
}

}  // namespace brenmoor

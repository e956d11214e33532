#pragma once
// The mode result menus' flows over the match menus: the game-over rewards flow, the
// not-enough-resource menus and the death tips. No ad manager is reached from here, so the
// interstitial answers at once.
#include <functional>

#include "menus/modes/ModeMenuSeams.h"

namespace brenmoor {

class GameController;
class LocalUser;

class MatchModeMenuFlows : public IModeMenuFlows {
public:
    // The controller defaults to the running one.
    explicit MatchModeMenuFlows(std::function<const LocalUser*()> localUser,
                                std::function<GameController*()> gameController = nullptr);

    void TryShowInterstitial(float gameDuration, std::function<void(bool completed)> callback) override;
    // `ended` runs exactly once when the flow started (also when it ends at once); when it did
    // not start it is left to the caller.
    bool StartGameOverRewards(bool destroyMenuOnCallback, std::function<void()> ended) override;
    // A power-up is usable when the user owns one or can pay for it.
    bool CanUsePowerUp(const PowerUpDescription* powerUp) const override;
    // Over the top menu, which stays shown.
    void OpenNotEnoughResourceMenu(const PowerUpDescription* powerUp) override;
    void TryShowDeathTip(SnakeDeathType deathType, std::function<void()> callback) override;

private:
    std::function<const LocalUser*()> localUser_;
    std::function<GameController*()> gameController_;
};

}  // namespace brenmoor

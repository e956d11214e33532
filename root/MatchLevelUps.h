#pragma once
// The level-ups a finished match has earned, taken once its rewards are in: the mastery of the
// skin the player used, confirmed by the backend, its reward items joining the user. The
// player's own levels are taken by the rewards flow's level-up screen, one screen a level,
// through the controller kept here.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "meta/economy/LevelUpController.h"

namespace brenmoor {

class BrenmoorLocalUser;
class GameController;
class IRequest;
class IValidationService;

class MatchLevelUps {
public:
    MatchLevelUps(std::function<BrenmoorLocalUser*()> localUser, IValidationService* validationService);

    // Listens to this match's rewards (the previous match is let go).
    void Watch(GameController& controller);
    // Every mastery level-up due now.
    void TryLevelUps();

    LevelUpController& levelUpController() { return controller_; }

private:
    void TryLevelUpSnake();

    std::function<BrenmoorLocalUser*()> localUser_;
    LevelUpController controller_;
    engine::Subscription rewardsReady_;
    // Held while they may be answered.
    std::vector<std::shared_ptr<IRequest>> masteryRequests_;
};

}  // namespace brenmoor

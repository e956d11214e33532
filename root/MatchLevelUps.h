#pragma once
// The level-ups a finished match has earned, taken once its rewards are in: the player's
// level while its experience reaches the next level, then the mastery of the skin the player
// used. The backend confirms each; its reward items join the user.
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
    // Every level-up due now; a player level waits for the backend before the next one.
    void TryLevelUps();

    LevelUpController& levelUpController() { return controller_; }

private:
    void TryLevelUpPlayer();
    void TryLevelUpSnake();

    std::function<BrenmoorLocalUser*()> localUser_;
    LevelUpController controller_;
    engine::Subscription rewardsReady_;
    // Held while they may be answered: the pending player level-up is known by its request.
    std::shared_ptr<IRequest> playerRequest_;
    std::vector<std::shared_ptr<IRequest>> masteryRequests_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor

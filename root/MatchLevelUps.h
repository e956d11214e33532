#pragma once
// The level-up controller of the session: the rewards flow's level-up screen takes the
// player's levels through it, one screen a level, and the post-match mastery entry takes the
// skin's mastery levels, confirmed by the backend, their reward items joining the user.
#include <functional>
#include <memory>

#include "meta/economy/LevelUpController.h"

namespace brenmoor {

class BrenmoorLocalUser;
class IValidationService;

class MatchLevelUps {
public:
    MatchLevelUps(std::function<BrenmoorLocalUser*()> localUser, IValidationService* validationService);

    LevelUpController& levelUpController() { return controller_; }

private:
    std::function<BrenmoorLocalUser*()> localUser_;
    LevelUpController controller_;
};

}  // namespace brenmoor

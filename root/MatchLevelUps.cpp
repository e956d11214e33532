/*
 * Passes the validation service straight to the level-up controller it holds by value.
 */
#include "root/MatchLevelUps.h"

namespace brenmoor {

MatchLevelUps::MatchLevelUps(std::function<BrenmoorLocalUser*()> localUser, IValidationService* validationService)
    : localUser_(std::move(localUser)), controller_(validationService) {}

}  // namespace brenmoor

#include "data/descriptions/CelebrationDescription.h"

#include "data/descriptions/DescriptionFactory.h"

namespace brenmoor {

std::unique_ptr<ICelebrationConditionChecker> HeadCollisionCelebrationDescription::CreateConditionChecker(
    CelebrationManager* celebrationManager) const {
    return DescriptionFactory<ICelebrationConditionChecker, HeadCollisionCelebrationDescription,
                              CelebrationManager*>::Create(*this, celebrationManager);
}

std::unique_ptr<ICelebrationConditionChecker> KillStreakCelebrationDescription::CreateConditionChecker(
    CelebrationManager* celebrationManager) const {
    return DescriptionFactory<ICelebrationConditionChecker, KillStreakCelebrationDescription,
                              CelebrationManager*>::Create(*this, celebrationManager);
}

std::unique_ptr<ICelebrationConditionChecker> RevengeCelebrationDescription::CreateConditionChecker(
    CelebrationManager* celebrationManager) const {
    return DescriptionFactory<ICelebrationConditionChecker, RevengeCelebrationDescription, CelebrationManager*>::Create(
        *this, celebrationManager);
}

}  // namespace brenmoor

/*
 * Hands each celebration description to the DescriptionFactory specialised for its own class and
 * returns the checker which that factory makes.
 */
#include "data/descriptions/CelebrationDescription.h"

#include "data/descriptions/CelebrationConditionChecker.h"
#include "data/descriptions/DescriptionFactory.h"

namespace brenmoor {

// Another celebration kind needs its own override of this form, because the factory's template
// arguments name the concrete class.
std::unique_ptr<CelebrationConditionChecker> HeadCollisionCelebrationDescription::CreateConditionChecker(
    CelebrationManager* celebrationManager) const {
    return DescriptionFactory<CelebrationConditionChecker, HeadCollisionCelebrationDescription,
                              CelebrationManager*>::Create(*this, celebrationManager);
}

std::unique_ptr<CelebrationConditionChecker> KillStreakCelebrationDescription::CreateConditionChecker(
    CelebrationManager* celebrationManager) const {
    // `*this` is passed as the concrete class, the one that declares killTarget.
    return DescriptionFactory<CelebrationConditionChecker, KillStreakCelebrationDescription,
                              CelebrationManager*>::Create(*this, celebrationManager);
}

std::unique_ptr<CelebrationConditionChecker> RevengeCelebrationDescription::CreateConditionChecker(
    CelebrationManager* celebrationManager) const {
    return DescriptionFactory<CelebrationConditionChecker, RevengeCelebrationDescription, CelebrationManager*>::Create(
        *this, celebrationManager);
}

}  // namespace brenmoor

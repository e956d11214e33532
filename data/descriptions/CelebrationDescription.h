#pragma once
// The in-match celebrations: each kind makes the checker that raises it, through the maker the
// match installs (DescriptionFactory); without a maker no checker is made.
#include <cstdint>
#include <memory>
#include <string>

#include "data/descriptions/Description.h"

namespace brenmoor {

class CelebrationManager;

class CelebrationConditionChecker;

class CelebrationDescription : public Description {
public:
    // The celebration badge.
    std::string uiSprite;

    virtual std::unique_ptr<CelebrationConditionChecker> CreateConditionChecker(
        CelebrationManager* celebrationManager) const = 0;

    BRENMOOR_REFLECT(CelebrationDescription, Description, uiSprite)
};
BRENMOOR_REGISTER(CelebrationDescription)

class HeadCollisionCelebrationDescription : public CelebrationDescription {
public:
    std::unique_ptr<CelebrationConditionChecker> CreateConditionChecker(
        CelebrationManager* celebrationManager) const override;
    BRENMOOR_REFLECT(HeadCollisionCelebrationDescription, CelebrationDescription)
};
BRENMOOR_REGISTER(HeadCollisionCelebrationDescription)

class KillStreakCelebrationDescription : public CelebrationDescription {
public:
    // The celebration shows when the streak's kill count equals it.
    int32_t killTarget = 0;
    std::unique_ptr<CelebrationConditionChecker> CreateConditionChecker(
        CelebrationManager* celebrationManager) const override;
    BRENMOOR_REFLECT(KillStreakCelebrationDescription, CelebrationDescription, killTarget)
};
BRENMOOR_REGISTER(KillStreakCelebrationDescription)

class RevengeCelebrationDescription : public CelebrationDescription {
public:
    std::unique_ptr<CelebrationConditionChecker> CreateConditionChecker(
        CelebrationManager* celebrationManager) const override;
    BRENMOOR_REFLECT(RevengeCelebrationDescription, CelebrationDescription)
};
BRENMOOR_REGISTER(RevengeCelebrationDescription)

}  // namespace brenmoor

#pragma once
// The note that the player's trophies this week have earned a place on a group's board; the
// weekly-challenge controller queues it once, when the points first reach the threshold.
#include "ui/menus/MenuBase.h"

namespace brenmoor {

class WeeklyChallengeQualifyMenu final : public MenuBase {
public:
    static constexpr const char* PREFAB = "Prefabs/WeeklyChallengeQualifyMenu";

    // The continue button: the menu closes, which ends its game action.
    void OnContinueClick();
};

}  // namespace brenmoor

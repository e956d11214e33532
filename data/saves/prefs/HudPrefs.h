#pragma once
// The stored counters of the match screens: how often each death tip was shown.
#include <cstdint>

#include "data/saves/Prefs.h"

namespace brenmoor {

class Description;

class HudPrefs {
public:
    // Under "DeathTipShowCount" + the tip description's id.
    static int32_t GetDeathTipShowCount(const Description& deathTipDescription);
    static void IncrementDeathTipShowCount(const Description& deathTipDescription);
};

}  // namespace brenmoor

/*
 * Each tip has its own raw integer, read as 0 until first written, and an increment is that read
 * plus one, written back under the same key.
 */
#include "data/saves/prefs/HudPrefs.h"

#include <string>

#include "data/descriptions/Description.h"

namespace brenmoor {

int32_t HudPrefs::GetDeathTipShowCount(const Description& deathTipDescription) {
    return Prefs::RawGetInt(Prefs::KeyOf(PrefName::DeathTipShowCount) + std::to_string(deathTipDescription.id), 0);
}

void HudPrefs::IncrementDeathTipShowCount(const Description& deathTipDescription) {
    Prefs::RawSetInt(Prefs::KeyOf(PrefName::DeathTipShowCount) + std::to_string(deathTipDescription.id),
                     GetDeathTipShowCount(deathTipDescription) + 1);
}

}  // namespace brenmoor

/*
 * Looks up the tip for a kind of death and decides whether it may still be shown.
 */
#include "data/descriptions/DeathTipDescription.h"

#include "data/descriptions/DescriptionDatabase.h"
#include "data/saves/prefs/HudPrefs.h"

namespace brenmoor {

const DeathTipDescription* DeathTipDescription::FindDeathTip(SnakeDeathType deathType) {
    return DescriptionDatabase::instance().FindDescription<DeathTipDescription>(
        [deathType](const DeathTipDescription& tip) { return tip.deathType == deathType; });
}

bool DeathTipDescription::CanShow(const IRequirementContext& requirementContext) const {
    // The stored count is tested first, so the requirements are not evaluated once the showings
    // are used up.
    return HudPrefs::GetDeathTipShowCount(*this) < showCount && requirements.IsSatisfied(requirementContext);
}

}  // namespace brenmoor

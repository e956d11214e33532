#pragma once
// A tip menu shown after the local snake dies in a given way, at most `showCount` times (the
// count shown so far is a stored preference) and only while its requirements hold.
#include <cstdint>
#include <string>

#include "core/events/GameEventEnums.h"
#include "data/descriptions/Description.h"
#include "data/items/RequirementGroup.h"

namespace brenmoor {

class IRequirementContext;

class DeathTipDescription : public Description {
public:
    SnakeDeathType deathType = SnakeDeathType::Disconnect;
    // The tip menu's template.
    std::string prefabReference;
    RequirementGroup requirements;
    int32_t showCount = 0;
    // Localisation key of the text shown with the tip.
    std::string header;
    std::string spriteReference;

    // The first tip of the database for that kind of death; none when there is none.
    static const DeathTipDescription* FindDeathTip(SnakeDeathType deathType);
    // Shown fewer than showCount times so far and the requirements hold for the context.
    bool CanShow(const IRequirementContext& requirementContext) const;

    BRENMOOR_REFLECT(DeathTipDescription, Description, deathType, prefabReference, requirements, showCount, header,
                     spriteReference)
};
BRENMOOR_REGISTER(DeathTipDescription)

}  // namespace brenmoor

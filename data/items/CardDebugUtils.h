#pragma once
// The customisation cards of the database, for the testers' tools: the debug menu's row that
// grants every card and the offline backend's debug call that does the same to its record.
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/ItemDescription.h"

namespace brenmoor {

class CardDebugUtils {
public:
    // Every item description with a card component, in the database's order; loaded one by
    // one as the walk reaches them.
    static DescriptionDatabase::DescriptionRange<ItemDescription> FindAllCustomizationItemDescriptions();
};

}  // namespace brenmoor

/*
 * Narrows the description database to the items that carry a card component, so membership depends
 * on that component and not on the item's class.
 */
#include "data/items/CardDebugUtils.h"

#include "data/items/ItemComponents.h"

namespace brenmoor {

DescriptionDatabase::DescriptionRange<ItemDescription> CardDebugUtils::FindAllCustomizationItemDescriptions() {
    return DescriptionDatabase::instance().FindDescriptions<ItemDescription>([](const ItemDescription& description) {
        return description.FindComponentDescription<CardComponentDescription>() != nullptr;
    });
}

}  // namespace brenmoor

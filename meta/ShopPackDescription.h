#pragma once
// A pack the shop lists. The least form the pack catalogue and the pack entries read: its
// type, label and purchasable; the time group and seasons come with the shop.
#include <string>

#include "data/descriptions/Description.h"
#include "data/items/MetaDescriptions.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class ShopPackType : int { Snake = 0, Deal = 1, Resource = 2, Powerup = 3, Chest = 4 };
BRENMOOR_ENUM(ShopPackType, Snake, Deal, Resource, Powerup, Chest)

class ShopPackDescription : public Description {
public:
    ShopPackType type = ShopPackType::Snake;
    std::string label;
    // What buying the pack grants.
    const PurchasableDescription* purchasable = nullptr;

    BRENMOOR_REFLECT(ShopPackDescription, Description, type, label, purchasable)
};
BRENMOOR_REGISTER(ShopPackDescription)

}  // namespace brenmoor

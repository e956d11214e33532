#pragma once
// A pack the shop lists. The least form the pack catalogue reads: its type and label; the
// purchasable, time group and seasons come with the shop.
#include <string>

#include "data/descriptions/Description.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class ShopPackType : int { Snake = 0, Deal = 1, Resource = 2, Powerup = 3, Chest = 4 };
BRENMOOR_ENUM(ShopPackType, Snake, Deal, Resource, Powerup, Chest)

class ShopPackDescription : public Description {
public:
    ShopPackType type = ShopPackType::Snake;
    std::string label;

    BRENMOOR_REFLECT(ShopPackDescription, Description, type, label)
};
BRENMOOR_REGISTER(ShopPackDescription)

}  // namespace brenmoor

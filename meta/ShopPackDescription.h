#pragma once
// A pack the shop lists: what it sells, in which card seasons and time windows.
#include <memory>
#include <string>

#include "core/time/TimeDescription.h"
#include "data/costs/CardSeasonDescription.h"
#include "data/descriptions/Description.h"
#include "data/items/MetaDescriptions.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class ShopPackType : int { Snake = 0, Deal = 1, Resource = 2, Powerup = 3, Chest = 4 };
BRENMOOR_ENUM(ShopPackType, Snake, Deal, Resource, Powerup, Chest)

class ShopPackDescription : public Description, public ISeasonal {
public:
    ShopPackType type = ShopPackType::Snake;
    // What buying the pack grants.
    const PurchasableDescription* purchasable = nullptr;
    std::unique_ptr<TimeGroupDescription> timeGroup;
    // Each may be absent.
    const CardSeasonDescription* firstSeason = nullptr;
    const CardSeasonDescription* lastSeason = nullptr;
    std::string label;

    const std::string& iconSpriteReference() const;
    NullableDateTime GetFirstSeasonStart() const override {
        return firstSeason != nullptr ? NullableDateTime(firstSeason->startDate()) : NullableDateTime();
    }
    NullableDateTime GetLastSeasonEnd() const override {
        return lastSeason != nullptr ? NullableDateTime(lastSeason->endDate()) : NullableDateTime();
    }
    // No windows, or one of them active at now.
    bool IsActive(DateTime now) const { return timeGroup == nullptr || timeGroup->IsActive(now); }

    BRENMOOR_REFLECT(ShopPackDescription, Description, type, purchasable, timeGroup, firstSeason, lastSeason, label)
};
BRENMOOR_REGISTER(ShopPackDescription)

}  // namespace brenmoor

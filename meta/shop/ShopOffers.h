#pragma once
// The least form of shop offers the popups read: an offer description (what is sold, for how
// long, to whom, in which windows) and the offer item with its expiry timer.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/time/TimeDescription.h"
#include "data/costs/Appointment.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/RequirementGroup.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class ShopOfferType : int32_t {
    Event = 1,
    Timed = 2,
    ConversionUpselling = 3,
    DailyDealUSD = 4,
    DailyDealGem = 5
};
BRENMOOR_ENUM(ShopOfferType, Event, Timed, ConversionUpselling, DailyDealUSD, DailyDealGem)

class ShopOfferItemDescription : public ItemDescription {
public:
    ShopOfferType shopOfferType = ShopOfferType::Event;
    bool promoted = false;
    RequirementGroup requirements;
    std::unique_ptr<TimeGroupDescription> timeGroup;
    // Seconds of one run of the offer.
    int32_t duration = 0;
    const PurchasableDescription* purchasable = nullptr;

    // Its time group is active at that date (always without one).
    bool IsActive(DateTime date) const { return timeGroup == nullptr || timeGroup->IsActive(date); }
    // The offers targeted at the player's spending.
    bool isTargeted() const;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(ShopOfferItemDescription, ItemDescription, shopOfferType, promoted, requirements, timeGroup,
                     duration, purchasable)
};
BRENMOOR_REGISTER(ShopOfferItemDescription)

class ShopOfferItemNode : public ItemNode {
public:
    std::unique_ptr<AppointmentNode> expireAppointment;
    BRENMOOR_REFLECT(ShopOfferItemNode, ItemNode, expireAppointment)
};
BRENMOOR_REGISTER(ShopOfferItemNode)

class ShopOfferItem : public BaseItem {
public:
    using BaseItem::BaseItem;

    Appointment expireAppointment;
    Appointment timedAppointment;

    const ShopOfferItemDescription* shopOfferItemDescription() const;
    bool promoted() const;
    // The expiry timer, or for a timed offer with a time group the timer of the window active
    // at now (started at its start for its length).
    const Appointment& activeAppointment(DateTime now);
    // For the ConversionUpselling and DailyDeal kinds: bought since the active timer's start
    // (false unless it runs); for the others: ever bought.
    bool IsPurchased(DateTime now);
    // The active timer runs at now and the offer is not bought.
    bool CanPurchase(DateTime now);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

}  // namespace brenmoor

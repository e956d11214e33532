#include "meta/shop/ShopOffers.h"

#include "data/items/LocalUser.h"

namespace brenmoor {

bool ShopOfferItemDescription::isTargeted() const {
    return shopOfferType == ShopOfferType::ConversionUpselling || shopOfferType == ShopOfferType::DailyDealUSD ||
           shopOfferType == ShopOfferType::DailyDealGem;
}

std::shared_ptr<BaseItem> ShopOfferItemDescription::CreateItem() const { return std::make_shared<ShopOfferItem>(this); }

const ShopOfferItemDescription* ShopOfferItem::shopOfferItemDescription() const {
    return dynamic_cast<const ShopOfferItemDescription*>(itemDescription());
}

bool ShopOfferItem::promoted() const {
    const ShopOfferItemDescription* description = shopOfferItemDescription();
    return description != nullptr && description->promoted;
}

const Appointment& ShopOfferItem::activeAppointment(DateTime now) {
    const ShopOfferItemDescription* description = shopOfferItemDescription();
    if (description == nullptr || description->shopOfferType != ShopOfferType::Timed ||
        description->timeGroup == nullptr)
        return expireAppointment;
    const std::optional<TimeFrame> frame = description->timeGroup->GetActiveTimeFrame(now);
    if (!frame) {
        timedAppointment.Reset();
        return timedAppointment;
    }
    if (timedAppointment.startTime != frame->startDateTime || timedAppointment.duration != frame->GetDuration())
        timedAppointment.Start(frame->startDateTime, frame->GetDuration(), 0.0f);
    return timedAppointment;
}

bool ShopOfferItem::IsPurchased(DateTime now) {
    const ShopOfferItemDescription* description = shopOfferItemDescription();
    if (description == nullptr || description->purchasable == nullptr || owner == nullptr) return false;
    if (description->isTargeted()) {
        const Appointment& active = activeAppointment(now);
        if (!active.IsActive(now)) return false;
        return description->purchasable->IsPurchased(*owner, active.startTime);
    }
    return description->purchasable->IsPurchased(*owner, DateTime::UnixEpoch());
}

bool ShopOfferItem::CanPurchase(DateTime now) { return activeAppointment(now).IsActive(now) && !IsPurchased(now); }

std::unique_ptr<ItemNode> ShopOfferItem::WriteSaveDataImpl() {
    auto node = std::make_unique<ShopOfferItemNode>();
    node->expireAppointment = expireAppointment.WriteSaveData();
    return node;
}

void ShopOfferItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* offer = dynamic_cast<const ShopOfferItemNode*>(&node);
    if (offer != nullptr && offer->expireAppointment) expireAppointment.ReadSaveData(*offer->expireAppointment);
}

}  // namespace brenmoor

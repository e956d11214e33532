#include "meta/ShopOfferManager.h"

#include <exception>

#include "backend/services/IValidationService.h"
#include "core/time/GameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "engine/Log.h"
#include "meta/shop/ShopOffers.h"

namespace brenmoor {

ShopOfferManager::ShopOfferManager(IMainController& mainController, IValidationService* validationService,
                                   IGameDateTime* gameDateTime)
    : mainController_(&mainController), validationService_(validationService), gameDateTime_(gameDateTime) {
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

DateTime ShopOfferManager::Now() const {
    IGameDateTime* clock = gameDateTime_ != nullptr ? gameDateTime_ : GameDateTime::instance;
    return clock != nullptr ? clock->NowUtc() : DateTime::UtcNow();
}

ShopOfferItem* ShopOfferManager::FindOrCreateOffer(bool promoted, bool includeTargeted) {
    if (localUser_ == nullptr) return nullptr;
    const DateTime now = Now();
    auto fits = [&](const ShopOfferItemDescription& d) {
        return d.promoted == promoted && (includeTargeted || !d.isTargeted());
    };
    for (const auto& item : localUser_->items()) {
        auto* held = dynamic_cast<ShopOfferItem*>(item.get());
        if (held == nullptr) continue;
        const ShopOfferItemDescription* description = held->shopOfferItemDescription();
        if (description != nullptr && fits(*description) && held->CanPurchase(now)) return held;
    }
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    BrenmoorRequirementContext context(*localUser_);
    try {
        for (ShopOfferItemDescription& description :
             DescriptionDatabase::instance().FindDescriptions<ShopOfferItemDescription>()) {
            if (!fits(description) || !description.IsActive(now) || localUser_->HasItem(description)) continue;
            if (!description.requirements.IsSatisfied(context)) continue;
            auto* offer = localUser_->FindOrCreateItem<ShopOfferItem>(description);
            if (offer == nullptr) continue;
            offer->expireAppointment.Start(now, static_cast<float>(description.duration), 0.0f);
            if (validationService_ != nullptr) validationService_->StartShopOffer(description);
            return offer;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[ShopOfferManager.FindOrCreateOffer] ") + e.what());
    }
    return nullptr;
}

ShopOfferItem* ShopOfferManager::GetPromotedOffer(bool includeTargeted) {
    ShopOfferItem* offer = FindOrCreateOffer(true, includeTargeted);
    return offer != nullptr && offer->promoted() ? offer : nullptr;
}

}  // namespace brenmoor

#pragma once
// The one chooser of shop offers: the shop panels and the offer popup only ask it. It picks
// the event, timed, targeted and universal offers the player may see, creates them as items
// of the local user, starts their runs and reports every start to the backend. Nothing runs
// on a timer: the choice is made again at each question.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "engine/Event.h"
#include "meta/shop/ShopOffers.h"

namespace brenmoor {

class IGameDateTime;
class IValidationService;

class ShopOfferManager {
public:
    static constexpr std::array<ShopOfferType, 3> targetedTypes = kTargetedShopOfferTypes;

    // `storeInitialized` tells whether the store connection is up; without it offers sold as
    // store products are never chosen.
    ShopOfferManager(IMainController& mainController, IValidationService* validationService,
                     IGameDateTime* gameDateTime = nullptr, std::function<bool()> storeInitialized = nullptr);
    ShopOfferManager(const ShopOfferManager&) = delete;
    ShopOfferManager& operator=(const ShopOfferManager&) = delete;

    void OnUserReady(BrenmoorLocalUser* user);
    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
        // The tear-down frees the user next: a destroyed manager holds nothing of it.
        context_.reset();
        localUser_ = nullptr;
    }

    // The offer of the shop: any current kind, targeted offers included.
    ShopOfferItem* GetOffer();
    // The targeted offer of the moment; none when it is bought.
    ShopOfferItem* GetTargetedOffer();
    // Every offer of the kind the player may buy now; none before the user is ready.
    std::optional<std::vector<ShopOfferItem*>> GetUniversalOffers(ShopOfferType type);
    // The offer popup's offer: kept only when its description is promoted.
    ShopOfferItem* GetPromotedOffer(bool includeTargeted);
    ShopOfferItem* FindOrCreateOffer(bool promoted, bool includeTargeted);

    static bool IsTargetedOffer(ShopOfferType type) { return IsTargetedShopOfferType(type); }
    static bool IsTargetedOffer(const ShopOfferItemDescription& description) {
        return IsTargetedOffer(description.shopOfferType);
    }
    static bool IsTargetedOffer(const ShopOfferItem& item) { return IsTargetedOffer(item.type()); }

    // Creates the item, adds it to the user, starts it and reports the start.
    ShopOfferItem* CreateAndStartShopOffer(const ShopOfferItemDescription& description, DateTime now);
    void RestartShopOffer(ShopOfferItem& item, DateTime now);

    // Each step of the choice, on its own.
    ShopOfferItem* FindOrCreateEventOffer(const BrenmoorRequirementContext& context, bool promoted, DateTime now);
    ShopOfferItem* FindOrCreateTimedOffer(const BrenmoorRequirementContext& context, bool promoted, DateTime now);
    ShopOfferItem* FindOrCreateTargetedOffer(const BrenmoorRequirementContext& context, bool promoted, DateTime now);
    std::vector<const ShopOfferItemDescription*> GetAllShopOfferItemDescriptions(
        const BrenmoorRequirementContext& context, ShopOfferType type, bool promoted, DateTime now) const;
    // One eligible description the user holds no item of, uniformly drawn; none when none is.
    const ShopOfferItemDescription* GetRandomShopOfferItemDescription(const BrenmoorRequirementContext& context,
                                                                      ShopOfferType type, bool promoted,
                                                                      DateTime now) const;
    ShopOfferType GetTargetedShopOfferType(const BrenmoorRequirementContext& context, DateTime now) const;
    // A description of a freshly drawn targeted kind; no item is made.
    const ShopOfferItemDescription* GetTargetedShopOffer(const BrenmoorRequirementContext& context, bool promoted,
                                                         DateTime now) const;

    // The timed offer recycled last (-1: none). Writing the value already read clears it.
    static int32_t lastTimeShopOffer();
    static void lastTimeShopOffer(int32_t descriptionId);

    BrenmoorLocalUser* localUser() const { return localUser_; }
    const std::vector<const ShopOfferItemDescription*>& shopOfferItemDescriptions() const {
        return shopOfferItemDescriptions_;
    }

private:
    DateTime Now() const;
    bool StoreInitialized() const { return storeInitialized_ && storeInitialized_(); }
    // The user's offer items, in item order.
    std::vector<ShopOfferItem*> OfferItems() const;

    IMainController* mainController_;
    IValidationService* validationService_;
    IGameDateTime* gameDateTime_;
    std::function<bool()> storeInitialized_;
    BrenmoorLocalUser* localUser_ = nullptr;
    std::optional<BrenmoorRequirementContext> context_;
    std::vector<const ShopOfferItemDescription*> shopOfferItemDescriptions_;
    const ShopOfferConversionUpsellRatioDescription* conversionRatios_ = nullptr;
    const ShopOfferDailyDealsRatioDescription* dailyDealsRatios_ = nullptr;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"ShopOfferManager"};
};

}  // namespace brenmoor

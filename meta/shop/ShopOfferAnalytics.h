#pragma once
// The "uiInteraction" events of shop offers, sent only for offers sold for real money: the
// offer's name and id, the days left on its run and, when known, where it was shown.
#include <optional>

#include "core/time/DateTime.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/EventHandlers.h"
#include "services/analytics/UIInteraction.h"

namespace brenmoor {

class DeltaDnaAnalyticsEvent;
class ShopOfferItem;

class ShopOfferAnalytics {
public:
    // Nothing unless the offer's purchasable is an in-app purchase.
    static void TrySendOfferUiInteractionAnalyticsEvent(const ShopOfferItem& shopOffer, UIAction uiAction,
                                                        std::optional<OfferUISource> offerUiSource, DateTime now);
    // The offer popped up at start-up.
    static void TrySendOfferUiInteractionEntryPopupEvent(const ShopOfferItem& shopOffer, DateTime now);
    // The shop's entry of the offer reported a completed purchase.
    static void TrySendOfferUiInteractionPurchaseConfirmedEvent(const ShopOfferItem& shopOffer, DateTime now);
    // The event as it would be sent; none when the offer is not sold for real money.
    static std::optional<DeltaDnaAnalyticsEvent> CreateOfferUiInteractionEvent(
        const ShopOfferItem& shopOffer, UIAction uiAction, std::optional<OfferUISource> offerUiSource, DateTime now);
    // The game clock's present, or the system's without one.
    static DateTime Now();
};

// A button that reports taps on the offer it shows, once an offer is set. Beside a button of the
// scene object it reports that button's clicks (a tap reaching this one first is handed on).
class SendOfferUIInteractionAnalyticsEventButton : public engine::Component, public engine::IPointerClickHandler {
public:
    const ShopOfferItem* shopOfferItem = nullptr;
    UIAction uiAction = UIAction::AccessPrivacyPolicy;
    OfferUISource offerUiSource = OfferUISource::Shop;

    void SetShopOfferItem(const ShopOfferItem* shopOffer, UIAction action, OfferUISource source);
    void Start() override;
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    bool HookButton();
    void Send();
    engine::Subscription click_;
    bool hooked_ = false;
};

}  // namespace brenmoor

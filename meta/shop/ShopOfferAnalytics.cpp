/*
 * Reports what the player does with shop offers as UI-interaction events.
 * CreateOfferUiInteractionEvent builds the event or declines, and the TrySend calls send only what
 * it built. The button component keeps an offer, action and source from SetShopOfferItem and
 * reports them on a click, which it receives through the engine button when there is one and
 * directly otherwise.
 */
#include "meta/shop/ShopOfferAnalytics.h"

#include "core/time/GameDateTime.h"
#include "data/items/MetaDescriptions.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "meta/shop/ShopOffers.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"

namespace brenmoor {

namespace {
constexpr double SECONDS_PER_DAY = 86400.0;
}

std::optional<DeltaDnaAnalyticsEvent> ShopOfferAnalytics::CreateOfferUiInteractionEvent(
    const ShopOfferItem& shopOffer, UIAction uiAction, std::optional<OfferUISource> offerUiSource, DateTime now) {
    const ShopOfferItemDescription* description = shopOffer.shopOfferItemDescription();
    // Only offers whose purchasable is an IapDescription are reported. The dynamic_cast also
    // yields null for a null purchasable, so that case ends here too.
    if (description == nullptr || dynamic_cast<const IapDescription*>(description->purchasable) == nullptr)
        return std::nullopt;
    std::optional<DeltaDnaAnalyticsEvent> event(std::in_place, AnalyticsEventName::uiInteraction);
    event->AddParam(AnalyticsEventParameter::UIName, description->name);
    event->AddParam(AnalyticsEventParameter::UIAction, uiAction);
    event->AddParam(AnalyticsEventParameter::UIType, UIType::IAPOffer);
    event->AddParam(AnalyticsEventParameter::iapOfferID, AnalyticsEvent::Value(description->id));
    // Fractions of a day are kept: 129600 seconds left gives 129600 / 86400 = 1.5.
    const float daysLeft = static_cast<float>(shopOffer.expireAppointment.GetTimeLeft(now) / SECONDS_PER_DAY);
    event->AddParam(AnalyticsEventParameter::iapOfferDaysLeft, AnalyticsEvent::Value(daysLeft));
    // The source is optional; the entry-popup and purchase-confirmed events pass none and so go
    // out without this parameter.
    if (offerUiSource) event->AddParam(AnalyticsEventParameter::miscOption, *offerUiSource);
    return event;
}

void ShopOfferAnalytics::TrySendOfferUiInteractionAnalyticsEvent(const ShopOfferItem& shopOffer, UIAction uiAction,
                                                                 std::optional<OfferUISource> offerUiSource,
                                                                 DateTime now) {
    std::optional<DeltaDnaAnalyticsEvent> event = CreateOfferUiInteractionEvent(shopOffer, uiAction, offerUiSource, now);
    if (event) AnalyticsUtils::SendAndRecord(*event);
}

void ShopOfferAnalytics::TrySendOfferUiInteractionEntryPopupEvent(const ShopOfferItem& shopOffer, DateTime now) {
    TrySendOfferUiInteractionAnalyticsEvent(shopOffer, UIAction::EntryPopup, std::nullopt, now);
}

void ShopOfferAnalytics::TrySendOfferUiInteractionPurchaseConfirmedEvent(const ShopOfferItem& shopOffer, DateTime now) {
    TrySendOfferUiInteractionAnalyticsEvent(shopOffer, UIAction::PurchaseConfirmed, std::nullopt, now);
}

// Prefers the game clock and falls back to the system's UTC time while no instance exists.
DateTime ShopOfferAnalytics::Now() {
    return GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow();
}

void SendOfferUIInteractionAnalyticsEventButton::SetShopOfferItem(const ShopOfferItem* shopOffer, UIAction action,
                                                                  OfferUISource source) {
    // Only the pointer is kept, so the offer must outlive its use here or be replaced by another
    // call, null included.
    shopOfferItem = shopOffer;
    uiAction = action;
    offerUiSource = source;
}

void SendOfferUIInteractionAnalyticsEventButton::Start() { HookButton(); }

bool SendOfferUIInteractionAnalyticsEventButton::HookButton() {
    // Guards against a second subscription, which would report each click twice.
    if (hooked_) return true;
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    // Leaves hooked_ false, so a button added after Start is still found on a later click.
    if (button == nullptr) return false;
    click_ = button->onClick.Subscribe([this] { Send(); });
    hooked_ = true;
    return true;
}

void SendOfferUIInteractionAnalyticsEventButton::OnPointerClick(engine::PointerEventData& e) {
    // The click goes on to the button, whose onClick then reaches Send through the subscription.
    // Returning here keeps the direct Send below for objects without a button.
    if (HookButton()) {
        gameObject().GetComponent<engine::Button>()->OnPointerClick(e);
        return;
    }
    Send();
}

void SendOfferUIInteractionAnalyticsEventButton::Send() {
    // A click before an offer has been set reports nothing.
    if (shopOfferItem == nullptr) return;
    ShopOfferAnalytics::TrySendOfferUiInteractionAnalyticsEvent(*shopOfferItem, uiAction, offerUiSource,
                                                                ShopOfferAnalytics::Now());
}

}  // namespace brenmoor

// Offer interactions: sent only for offers sold for real money, with the days left on the run.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/items/MetaDescriptions.h"
#include "meta/shop/ShopOfferAnalytics.h"
#include "meta/shop/ShopOffers.h"
#include "services/AnalyticsTestSupport.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace shop_offer_analytics_test {
namespace {

using Keys = std::vector<std::string>;

// Holds two offers that differ in what they sell: one has an IapDescription, the other a plain
// PurchasableDescription. That difference decides whether an event is sent.
class OfferAnalytics : public ::testing::Test {
protected:
    OfferAnalytics() {
        iapOffer.id = 45004;
        iapOffer.name = "Offers/UsdDeal";
        iapOffer.purchasable = &iap;
        gemOffer.id = 45005;
        gemOffer.name = "Offers/GemDeal";
        gemOffer.purchasable = &gems;
    }
    // A fixed moment that is passed to each call, so the days left do not depend on the real
    // clock.
    const DateTime start = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    IapDescription iap;
    PurchasableDescription gems;
    ShopOfferItemDescription iapOffer;
    ShopOfferItemDescription gemOffer;
    brenmoor::testing::RecordingAnalyticsSuite recorder;
};

TEST_F(OfferAnalytics, AnOfferSoldForMoneyReportsItsNameIdDaysLeftAndSource) {
    ShopOfferItem offer(&iapOffer);
    offer.expireAppointment.Start(start, 3.0f * 86400.0f);
    // The run lasts 72 hours. After 36 hours 36 are left, which is 1.5 days. After 80 hours the
    // remainder would be negative, about -0.33 days, and is reported as 0.
    const struct {
        const char* name;
        double hoursGone;
        std::optional<OfferUISource> source;
        float daysLeft;
        // Compared as a list, so the order of the parameters counts too. Without a source the
        // miscOption key is left out altogether instead of being sent empty.
        Keys keys;
    } cases[] = {
        {"36 hours left, from the HUD", 36.0, OfferUISource::Hud, 1.5f,
         {"UIName", "UIAction", "UIType", "iapOfferID", "iapOfferDaysLeft", "miscOption", "clientVersion"}},
        {"no source", 0.0, std::nullopt, 3.0f,
         {"UIName", "UIAction", "UIType", "iapOfferID", "iapOfferDaysLeft", "clientVersion"}},
        {"expired", 80.0, OfferUISource::Shop, 0.0f,
         {"UIName", "UIAction", "UIType", "iapOfferID", "iapOfferDaysLeft", "miscOption", "clientVersion"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder lives as long as the fixture, so events of the previous row have to go
        // before the count is checked.
        recorder.sent.clear();
        ShopOfferAnalytics::TrySendOfferUiInteractionAnalyticsEvent(offer, UIAction::TapButtonPurchase, c.source,
                                                                    start.AddSeconds(c.hoursGone * 3600.0));
        ASSERT_EQ(recorder.sent.size(), 1u);
        const auto& sent = recorder.sent[0];
        EXPECT_EQ(sent.name, "uiInteraction");
        EXPECT_EQ(sent.Keys(), c.keys);
        EXPECT_EQ(sent.Find("UIName")->AsString(), "Offers/UsdDeal");
        EXPECT_EQ(sent.Find("UIAction")->AsString(), "TapButtonPurchase");
        EXPECT_EQ(sent.Find("UIType")->AsString(), "IAPOffer");
        EXPECT_EQ(sent.Find("iapOfferID")->AsInt(), 45004);
        EXPECT_FLOAT_EQ(sent.Find("iapOfferDaysLeft")->AsFloat32(), c.daysLeft);
        if (c.source) {
            EXPECT_EQ(sent.Find("miscOption")->AsString(), c.source == OfferUISource::Hud ? "Hud" : "Shop");
        }
    }
}

TEST_F(OfferAnalytics, PopupAndConfirmedPurchaseNameTheirActionAndAnOfferForGemsSendsNothing) {
    ShopOfferItem offer(&iapOffer);
    offer.expireAppointment.Start(start, 86400.0f);
    // Neither helper takes a source, so their events carry no miscOption.
    ShopOfferAnalytics::TrySendOfferUiInteractionEntryPopupEvent(offer, start);
    ShopOfferAnalytics::TrySendOfferUiInteractionPurchaseConfirmedEvent(offer, start);
    ASSERT_EQ(recorder.sent.size(), 2u);
    EXPECT_EQ(recorder.sent[0].Find("UIAction")->AsString(), "EntryPopup");
    EXPECT_EQ(recorder.sent[1].Find("UIAction")->AsString(), "PurchaseConfirmed");
    EXPECT_EQ(recorder.sent[1].Find("miscOption"), nullptr);

    recorder.sent.clear();
    ShopOfferItem forGems(&gemOffer);
    // The run is started and still open, so the silence below comes from what the offer sells and
    // not from its having expired.
    forGems.expireAppointment.Start(start, 86400.0f);
    ShopOfferAnalytics::TrySendOfferUiInteractionAnalyticsEvent(forGems, UIAction::EntryTap, OfferUISource::Shop, start);
    ShopOfferAnalytics::TrySendOfferUiInteractionEntryPopupEvent(forGems, start);
    EXPECT_TRUE(recorder.sent.empty());

    // Created only now because the calls above need no engine, while the button is a component on
    // a GameObject.
    engine::Engine engine(engine::testing::QuietSettings());
    auto* button =
        engine::GameObject::Create("OfferButton")->AddComponent<SendOfferUIInteractionAnalyticsEventButton>();
    engine::PointerEventData tap;
    button->OnPointerClick(tap);
    EXPECT_TRUE(recorder.sent.empty()) << "no offer set yet";
    // Setting the offer sends nothing by itself. The button keeps the offer, action and source and
    // uses them at the next click, so exactly one event follows.
    button->SetShopOfferItem(&offer, UIAction::EntryTap, OfferUISource::Hud);
    button->OnPointerClick(tap);
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(recorder.sent[0].Find("UIAction")->AsString(), "EntryTap");
    EXPECT_EQ(recorder.sent[0].Find("miscOption")->AsString(), "Hud");
}

}  // namespace
}  // namespace shop_offer_analytics_test
}  // namespace brenmoor

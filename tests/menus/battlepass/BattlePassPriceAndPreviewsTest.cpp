// The premium purchase's price beside its original price, converted at the local price's ratio
// to its US tier and shown only for a real discount, and the dynamic menu's reward previews.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/GameActionQueue.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/battlepass/BattlePassPurchaseMenus.h"
#include "meta/PurchaseManager.h"
#include "meta/shop/ShopTestSupport.h"
#include "services/store/Store.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace battle_pass_price_and_previews_test {
namespace {

// Builds the price view by hand with its two texts and a purchase manager over a fake store, so a
// test decides when the store answers and what it lists.
class BattlePassPriceTest : public engine::testing::EngineTest {
protected:
    BattlePassPriceTest() {
        purchases = std::make_unique<PurchaseManager>(main, &validation, &queue, &store, nullptr, &clock);
        engine::GameObject* object = engine::GameObject::Create("Price");
        price = object->AddComponent<BattlePassPrice>();
        price->purchaseManager = purchases.get();
        price->priceText = engine::GameObject::Create("PriceText", &object->transform())->AddComponent<engine::Text>();
        price->discountedPriceText =
            engine::GameObject::Create("DiscountedPriceText", &object->transform())->AddComponent<engine::Text>();
    }
    // Destroy runs while the queue, store and clock still exist. The manager is also declared
    // after them, so it is freed before the objects it was given.
    ~BattlePassPriceTest() override { purchases->Destroy(); }

    test::ShopTestDatabase db;
    test::ShopClock clock;
    test::ShopMainController main;
    test::ShopValidationService validation;
    GameActionQueue queue;
    FakeStore store;
    std::unique_ptr<PurchaseManager> purchases;
    BattlePassPrice* price = nullptr;
};

// One price view goes through the rows in turn, so each Initialize must also undo what the
// previous row showed.
TEST_F(BattlePassPriceTest, TheOriginalPriceShowsInLocalMoneyOnlyForARealDiscount) {
    struct Case {
        const char* name;
        int originalUsd;
        int defaultUsd;
        bool shown;
    };
    // Equal tiers convert to the price itself, so there is no discount to show. A tier of 0 gives
    // no ratio to convert with, and an original price of 0 gives nothing to convert.
    const Case cases[] = {
        {"discounted", 999, 499, true},
        {"equal tiers", 499, 499, false},
        {"no original price", 0, 499, false},
        {"no tier", 999, 0, false},
    };
    store.SetProduct("40001", 449, "4,49 EUR", "EUR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattlePassIapDescription iap;
        iap.skuId = "40001";
        iap.originalUsd = c.originalUsd;
        iap.defaultUsd = c.defaultUsd;
        price->Initialize(iap);
        // Entered in the first row only, as the store stays initialized afterwards. The view is
        // not initialized again after the store answers, so it has to refresh its texts by itself.
        if (!store.isInitialized()) {
            // Until the store answers the price is unknown.
            EXPECT_EQ(price->priceText->text, "?");
            EXPECT_FALSE(price->discountedPriceText->gameObject().activeSelf());
            store.Initialize({"40001"});
            store.CompleteInitialization(true);
        }
        EXPECT_EQ(price->priceText->text, "4,49 EUR");
        EXPECT_EQ(price->discountedPriceText->gameObject().activeSelf(), c.shown);
        // 9.99 at the ratio 4.49 / 4.99.
        if (c.shown) {
            // In cents, 999 * 449 / 499 is about 898.9, which rounds to 899.
            EXPECT_EQ(price->discountedPriceText->text, purchases->Format(899));
        }
    }
}

// No product is set for the requested id, so the store is ready but has no price to give. The
// tiers are those of the discounted row above, yet without a local price the original one stays
// hidden too.
TEST_F(BattlePassPriceTest, AProductListedWithoutItsPriceKeepsTheQuestionMark) {
    store.Initialize({"40001"});
    store.CompleteInitialization(true);
    BattlePassIapDescription iap;
    iap.skuId = "40001";
    iap.originalUsd = 999;
    iap.defaultUsd = 499;
    price->Initialize(iap);
    EXPECT_EQ(price->priceText->text, "?");
    EXPECT_FALSE(price->discountedPriceText->gameObject().activeSelf());
}

class BattlePassPreviewsTest : public engine::testing::EngineTest {};

// Three icons receive two items, so the third has to be switched off and left without content.
TEST_F(BattlePassPreviewsTest, FewerItemsThanIconsHideTheSpareIcons) {
    engine::GameObject* object = engine::GameObject::Create("Previews");
    auto* previews = object->AddComponent<BattlePassPopupRewardPreviews>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* place = engine::GameObject::Create("PreviewIcon", &object->transform());
        previews->battlePassRewardPreviewIcons.push_back(place->AddComponent<BattlePassPopupRewardPreviewIcon>());
    }
    // The item only points at this description, so it has to live until both Setup calls are done.
    ItemDescription coin;
    std::vector<BattlePassRewardPreviewItem> items(2);
    items[0].rewardItemDescription = &coin;
    // The two items take different routes, one through a description and the other through a
    // sprite name, and both must end up in a container of the same name.
    items[1].displayType = BattlePassRewardPreviewDisplayType::Sprite;
    items[1].displaySprite = "Sprites/Unknown";
    previews->Setup(items);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        BattlePassPopupRewardPreviewIcon* icon = previews->battlePassRewardPreviewIcons[i];
        EXPECT_EQ(icon->gameObject().activeSelf(), i < 2);
        ASSERT_EQ(icon->transform().childCount(), i < 2 ? 1u : 0u);
        if (i < 2) {
            EXPECT_EQ(icon->transform().GetChild(0)->gameObject().name(), "IconContainer");
        }
    }
    // Set up again, an icon is rebuilt in place.
    previews->Setup(items);
    // No frame passes between the two calls, so the old container must already be detached when
    // Setup returns; a count of 2 would mean the new one was added beside it.
    EXPECT_EQ(previews->battlePassRewardPreviewIcons[0]->transform().childCount(), 1u);
}

}  // namespace
}  // namespace battle_pass_price_and_previews_test
}  // namespace brenmoor

/*
 * Checks stack counts, component lookups on item descriptions, paying costs and card unlocking
 * against a fixture database. The stack tests build bare descriptions on the stack, while the
 * others take theirs from an ItemTestDatabase that is created before the user, since the user's
 * items are made from its descriptions. The payment tests look at the result, the list of
 * deductions and the remaining balances together, so a refused payment is shown to leave both the
 * list and the balances untouched.
 */
#include <gtest/gtest.h>

#include "data/items/Costs.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemNodes.h"
#include "data/items/LocalUser.h"
#include "support/ItemTestDatabase.h"

namespace brenmoor {
namespace {

using namespace test;

// The setter first limits the value to 0..maxCount and raises the event only if the limited value
// differs from the stored one. From the initial 1, setting 9 stores 5 and raises; setting 5
// changes nothing; -2 stores 0 and raises; 0 is silent; 3 raises a third time.
TEST(StackableComponentTest, CountSetterClampsAndRaisesOnlyOnChange) {
    StackableComponentDescription capped;
    capped.maxCount = 5;
    StackableComponent stack(&capped);
    int raised = 0;
    int seenInHandler = -1;
    auto sub = stack.CountUpdatedEvent.Subscribe([&] {
        ++raised;
        seenInHandler = stack.count();
    });
    struct Step {
        int set;
        int expected;
        int raisedAfter;
    };
    // The rows form one sequence on the same stack: each expectation depends on the count and the
    // number of events left by the row before, so they can't be reordered.
    const Step steps[] = {{9, 5, 1}, {5, 5, 1}, {-2, 0, 2}, {0, 0, 2}, {3, 3, 3}};
    for (const Step& s : steps) {
        stack.count(s.set);
        EXPECT_EQ(stack.count(), s.expected) << s.set;
        EXPECT_EQ(raised, s.raisedAfter) << s.set;
    }
    EXPECT_EQ(seenInHandler, 3);  // the value is stored before the event
    EXPECT_FALSE(stack.IsAtMaxCount());
    stack.count(5);
    EXPECT_TRUE(stack.IsAtMaxCount());

    // With maxCount left at its default there is no upper limit, so even a million is stored
    // unchanged and the stack never reports itself full.
    StackableComponentDescription open;
    StackableComponent unlimited(&open);
    unlimited.count(1'000'000);
    EXPECT_EQ(unlimited.count(), 1'000'000);
    EXPECT_FALSE(unlimited.IsAtMaxCount());
}

TEST(StackableComponentTest, StartsAtOneOrAtZeroWhenPermanent) {
    StackableComponentDescription normal;
    StackableComponentDescription permanent;
    permanent.permanent = true;
    EXPECT_EQ(StackableComponent(&normal).count(), 1);
    EXPECT_EQ(StackableComponent(&permanent).count(), 0);
}

TEST(StackableComponentTest, ReadingANodeTakesTheCountAsItIsWithoutEvent) {
    StackableComponentDescription capped;
    capped.id = 4;
    capped.maxCount = 5;
    StackableComponent stack(&capped);
    int raised = 0;
    auto sub = stack.CountUpdatedEvent.Subscribe([&] { ++raised; });
    StackableComponentNode node;
    node.count = 12;
    // Reading bypasses the setter's limit: 12 stays 12 although maxCount is 5, and it is written
    // back as 12. A saved amount above the description's limit therefore survives a load and save.
    stack.ReadSaveData(node);
    EXPECT_EQ(stack.count(), 12);
    EXPECT_EQ(raised, 0);
    auto written = stack.WriteSaveData();
    auto* stackNode = dynamic_cast<StackableComponentNode*>(written.get());
    ASSERT_NE(stackNode, nullptr);
    // The node that was read never had its id set, so the 4 written here comes from the
    // description.
    EXPECT_EQ(stackNode->id, 4);
    EXPECT_EQ(stackNode->count, 12);
}

TEST(ItemDescriptionTest, ComponentLookupsAndNextComponentId) {
    ItemTestDatabase db;
    const ItemDescription& icon = db.Item(kIconItem);
    // Lookups match derived types too: asking for the general icon type yields the snake color
    // icon, and the plural form finds two components.
    EXPECT_NE(dynamic_cast<const SnakeColorIconComponentDescription*>(
                  icon.FindComponentDescription<IconComponentDescription>()),
              nullptr);
    EXPECT_EQ(icon.FindComponentDescriptions<IconComponentDescription>().size(), 2u);
    EXPECT_TRUE(icon.HasComponentDescription<CardIconComponentDescription>());
    EXPECT_FALSE(icon.HasComponentDescription<StackableComponentDescription>());

    EXPECT_EQ(ItemDescription().GetNextComponentId(), 1);
    // The next id is the highest id in use plus one, 7 + 1 = 8. The gap between 3 and 7 is not
    // filled.
    EXPECT_EQ(db.Item(kHat).GetNextComponentId(), 8);  // components 3 and 7

    EXPECT_TRUE(db.Item(kHat).IsHidden());
    EXPECT_FALSE(db.Item(kHat).IsFree());
    EXPECT_TRUE(db.Item(kFreeHat).IsFree());
    EXPECT_TRUE(db.Item(kMagnet).IsPurchasable());
    EXPECT_FALSE(db.Item(kCoins).IsPurchasable());
    EXPECT_EQ(db.Item(kCoins).GetCosts(), nullptr);
    EXPECT_EQ(db.Item(kCoins).tooltipTitle(), "Coins");
    EXPECT_EQ(db.Item(kCoins).tooltipDescription(), "CoinsTooltip");
}

// An item without a cost component is refused rather than treated as free. For the priced hat, 2
// coins don't cover the price of 3, so nothing is taken; with 4 coins the payment succeeds and
// leaves 1.
TEST(ItemDescriptionTest, CostsAreDeductedAllOrNothing) {
    ItemTestDatabase db;
    LocalUser user;
    std::vector<ResourceCostDescription> deducted;
    EXPECT_FALSE(db.Item(kCoins).TryDeductCost(user, deducted));  // no cost component
    EXPECT_FALSE(db.Item(kCoins).CanAffordCost(user));

    const ItemDescription& pricedHat = db.Item(kPricedHat);
    user.AddItem(db.Item(kCoins), 2);
    EXPECT_FALSE(pricedHat.CanAffordCost(user));
    EXPECT_FALSE(pricedHat.TryDeductCost(user, deducted));
    EXPECT_TRUE(deducted.empty());
    EXPECT_EQ(user.GetItemCount(db.Item(kCoins), false), 2);

    user.AddItem(db.Item(kCoins), 2);
    EXPECT_TRUE(pricedHat.TryDeductCost(user, deducted));
    ASSERT_EQ(deducted.size(), 1u);
    EXPECT_EQ(deducted[0].count, 3);
    EXPECT_EQ(user.GetItemCount(db.Item(kCoins), false), 1);
}

// Cash is paid from promo gems before paid gems, so both prices draw on the same 60 promo gems: 40
// + 30 = 70 is too much. CanAfford looks at each price by itself, while TryDeduct and the item's
// CanAffordCost work with the sum.
TEST(CostsTest, CostsInOneCurrencyAddUpBeforeAnythingIsPaid) {
    ItemTestDatabase db;
    LocalUser user;
    user.AddItem(db.Item(kPromoGems), 60);
    CostsDescription costs;
    costs.resourceCosts.emplace_back(&db.Item(kPromoGems), 40);
    CashCostDescription cash;
    cash.count = 30;
    costs.cashCosts.push_back(cash);
    // Each price alone is affordable; both together are not, and nothing may be taken.
    EXPECT_TRUE(costs.CanAfford(user));
    std::vector<ResourceCostDescription> deducted;
    EXPECT_FALSE(costs.TryDeduct(user, deducted));
    EXPECT_TRUE(deducted.empty());
    EXPECT_EQ(user.GetItemCount(db.Item(kPromoGems), false), 60);
    // An item with that price is not affordable either, as paying for it would fail.
    ItemDescription offer;
    auto price = std::make_unique<ItemCostComponentDescription>();
    // The costs are copied, because the same object is paid from again further down.
    price->costs = costs;
    offer.componentDescriptions.push_back(std::move(price));
    EXPECT_FALSE(offer.CanAffordCost(user));

    // Ten paid gems bring the total to 70, exactly the combined price, so both balances end at
    // zero.
    user.AddItem(db.Item(kPaidGems), 10);
    EXPECT_TRUE(offer.CanAffordCost(user));
    EXPECT_TRUE(costs.TryDeduct(user, deducted));
    EXPECT_EQ(deducted.size(), 3u);  // 40 promo, then 20 promo and 10 paid
    EXPECT_EQ(user.GetItemCount(db.Item(kPromoGems), false), 0);
    EXPECT_EQ(user.GetItemCount(db.Item(kPaidGems), false), 0);
}

TEST(CashCostTest, PromotionalCashIsSpentFirst) {
    ItemTestDatabase db;
    // Each deducted pair holds the description id and the amount, in the order of payment.
    struct Case {
        int promo, paid;
        bool ok;
        std::vector<std::pair<int, int>> deducted;
        int promoLeft, paidLeft;
    };
    // The price is 50 in each row. With 30 promo and 40 paid, the promo gems go first and 20 paid
    // gems fill the rest. With 60 promo the paid share is zero and gets no entry. With 20 + 20 =
    // 40 the price isn't met and both stacks stay whole.
    const std::vector<Case> cases = {
        {30, 40, true, {{kPromoGems, 30}, {kPaidGems, 20}}, 0, 20},
        {60, 0, true, {{kPromoGems, 50}}, 10, 0},
        {20, 20, false, {}, 20, 20},
    };
    for (const Case& c : cases) {
        LocalUser user;
        if (c.promo > 0) user.AddItem(db.Item(kPromoGems), c.promo);
        if (c.paid > 0) user.AddItem(db.Item(kPaidGems), c.paid);
        CashCostDescription price;
        price.count = 50;
        std::vector<ResourceCostDescription> deducted;
        EXPECT_EQ(price.TryDeduct(user, deducted), c.ok);
        // The sizes must agree before the loop, which indexes both lists with the same counter.
        ASSERT_EQ(deducted.size(), c.deducted.size());
        for (size_t i = 0; i < deducted.size(); ++i) {
            EXPECT_EQ(deducted[i].resourceItemDescription->id, c.deducted[i].first);
            EXPECT_EQ(deducted[i].count, c.deducted[i].second);
        }
        EXPECT_EQ(user.GetItemCount(db.Item(kPromoGems), false), c.promoLeft);
        EXPECT_EQ(user.GetItemCount(db.Item(kPaidGems), false), c.paidLeft);
    }
}

TEST(CardComponentTest, IsItemUnlocked) {
    ItemTestDatabase db;
    LocalUser user;
    EXPECT_TRUE(CardComponentDescription::IsItemUnlocked(db.Item(kCoins), user));    // no card
    EXPECT_TRUE(CardComponentDescription::IsItemUnlocked(db.Item(kFreeHat), user));  // free card
    EXPECT_FALSE(CardComponentDescription::IsItemUnlocked(db.Item(kHat), user));     // not owned
    user.AddItem(db.Item(kHat), 1);
    EXPECT_TRUE(CardComponentDescription::IsItemUnlocked(db.Item(kHat), user));
    const auto* card = db.Item(kHat).FindComponentDescription<CardComponentDescription>();
    EXPECT_TRUE(card->IsUnlocked(db.Item(kHat), user));

    // Links answer from their own attributes.
    LocalUser nobody;
    EXPECT_TRUE(CardComponentDescription::IsItemUnlocked(
        *DescriptionDatabase::instance().FindDescriptionLinkById(kFreeHat), nobody));
    EXPECT_FALSE(CardComponentDescription::IsItemUnlocked(
        *DescriptionDatabase::instance().FindDescriptionLinkById(kHat), nobody));
    EXPECT_TRUE(
        CardComponentDescription::IsItemUnlocked(*DescriptionDatabase::instance().FindDescriptionLinkById(kHat), user));
}

}  // namespace
}  // namespace brenmoor

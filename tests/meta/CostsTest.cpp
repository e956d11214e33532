// Prices: affordability and deduction over paid and promotional cash, merged cost lists, and
// refunds that give back exactly what was taken.
#include <gtest/gtest.h>

#include "EconomyTestDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Costs.h"

namespace brenmoor {
namespace {

using namespace test;

// The three balances that the price tests compare before and after a payment.
struct Holdings {
    int promo, paid, coins;
};

Holdings Of(const LocalUser& user, const EconomyTestDatabase& db) {
    return {user.GetItemCount(db.Item(kPromo), false), user.GetItemCount(db.Item(kPaid), false),
            user.GetItemCount(db.Item(kCoinItem), false)};
}

// Zero amounts are skipped, so a user given nothing of a kind does not own that item at all
// instead of owning an empty stack.
void Give(LocalUser& user, const EconomyTestDatabase& db, Holdings h) {
    if (h.promo > 0) user.AddItem(db.Item(kPromo), h.promo);
    if (h.paid > 0) user.AddItem(db.Item(kPaid), h.paid);
    if (h.coins > 0) user.AddItem(db.Item(kCoinItem), h.coins);
}

// Every row pays a cash price of 50 from a different mix. Promotional cash goes first and paid
// cash covers the rest: 30 and 20 are both used up, while 80 promotional leaves 30 and does not
// touch the 5 paid. With 30 and 19 the sum is 49, so the payment fails and takes nothing.
TEST(EconomyCosts, CashIsAffordableAgainstBothItemsAndSpendsPromotionalFirst) {
    EconomyTestDatabase db;
    struct Case {
        const char* name;
        int promo, paid;
        bool ok;
        int takenPromo, takenPaid;
    };
    const Case cases[] = {
        {"exact split", 30, 20, true, 30, 20},    {"short by one", 30, 19, false, 0, 0},
        {"promotional only", 50, 0, true, 50, 0}, {"more promotional than needed", 80, 5, true, 50, 0},
        {"paid only", 0, 50, true, 0, 50},        {"nothing", 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalUser user;
        Give(user, db, {c.promo, c.paid, 0});
        CostsDescription price;
        price.cashCosts.emplace_back(50);
        EXPECT_EQ(price.CanAfford(user), c.ok);
        std::vector<ResourceCostDescription> deducted;
        EXPECT_EQ(price.TryDeduct(user, deducted), c.ok);
        int promo = 0, paid = 0;
        // Sums the reported entries by item. The conditional yields one of the two variables
        // itself, so the addition lands in it; whatever is not promotional counts as paid.
        for (const ResourceCostDescription& d : deducted)
            (d.resourceItemDescription->id == kPromo ? promo : paid) += d.count;
        EXPECT_EQ(promo, c.takenPromo);
        EXPECT_EQ(paid, c.takenPaid);
        const Holdings left = Of(user, db);
        EXPECT_EQ(left.promo, c.promo - c.takenPromo);
        EXPECT_EQ(left.paid, c.paid - c.takenPaid);
        // Refunding what was taken restores the user exactly.
        for (const ResourceCostDescription& d : deducted) d.Refund(user);
        // The refund works from the deducted list alone, so this also proves that the list names
        // the right item and amount for each part.
        EXPECT_EQ(Of(user, db).promo, c.promo);
        EXPECT_EQ(Of(user, db).paid, c.paid);
    }
}

TEST(EconomyCosts, DeductThenRefundThroughTheUncommittedCostsLeavesTheUserUnchanged) {
    EconomyTestDatabase db;
    BrenmoorLocalUser user;
    Give(user, db, {10, 40, 25});
    CostsDescription price;
    price.resourceCosts.emplace_back(&db.Item(kCoinItem), 20);
    price.cashCosts.emplace_back(30);
    std::vector<ResourceCostDescription> deducted;
    ASSERT_TRUE(price.TryDeduct(user, deducted));
    // One cash cost of 30 is reported as two entries, because 10 promotional do not cover it and
    // 20 paid must follow. Resource costs come before cash in the list.
    ASSERT_EQ(deducted.size(), 3u);  // the coins, then 10 promotional and 20 paid
    EXPECT_EQ(deducted[0].resourceItemDescription->id, kCoinItem);
    EXPECT_EQ(deducted[1].count, 10);
    EXPECT_EQ(deducted[2].count, 20);
    const Holdings after = Of(user, db);
    // The user began with 10 + 40 + 25 = 75 and paid 20 coins and 30 cash, which leaves 25.
    EXPECT_EQ(after.promo + after.paid + after.coins, 25);
    for (const ResourceCostDescription& d : deducted) d.Refund(user);
    const Holdings back = Of(user, db);
    EXPECT_EQ(back.promo, 10);
    EXPECT_EQ(back.paid, 40);
    EXPECT_EQ(back.coins, 25);
}

// Coin and cash costs are added in turn to show that merging does not need neighbouring entries:
// 30 + 20 coins and 5 + 7 cash become two costs of 50 and 12.
TEST(EconomyCosts, CostsOfOneKindMergeAndNothingIsTakenWhenOneCannotBePaid) {
    EconomyTestDatabase db;
    LocalUser user;
    Give(user, db, {100, 0, 40});
    CostsDescription price;
    price.resourceCosts.emplace_back(&db.Item(kCoinItem), 30);
    price.cashCosts.emplace_back(5);
    price.resourceCosts.emplace_back(&db.Item(kCoinItem), 20);
    price.cashCosts.emplace_back(7);
    EXPECT_EQ(price.count(), 2);
    const auto costs = price.costs();
    EXPECT_EQ(costs[0]->GetCount(), 50);
    EXPECT_EQ(costs[1]->GetCount(), 12);
    // The first cost is the merged one of 50, not the configured entry of 30.
    EXPECT_EQ(price.first()->GetCount(), 50);
    // The configured entries keep their amounts.
    EXPECT_EQ(price.resourceCosts[0].count, 30);
    // This lookup goes to the configured entries, not the merged ones: it returns the address of
    // the first coin entry, whose count is still 30. An item that no resource cost names gives
    // null.
    EXPECT_EQ(price.FindResourceCost(kCoinItem), &price.resourceCosts[0]);
    EXPECT_EQ(price.FindResourceCost(kPaid), nullptr);

    EXPECT_FALSE(price.CanAfford(user));  // 50 coins against 40
    // The list starts with an entry in it, so that the test sees a failed payment empty it. A
    // caller that refunds whatever the list holds would otherwise give back a coin that was not
    // taken.
    std::vector<ResourceCostDescription> deducted{ResourceCostDescription(&db.Item(kCoinItem), 1)};
    EXPECT_FALSE(price.TryDeduct(user, deducted));
    EXPECT_TRUE(deducted.empty());
    EXPECT_EQ(Of(user, db).promo, 100);  // the affordable cash was not taken either
    EXPECT_EQ(Of(user, db).coins, 40);
}

// A price without entries counts as paid: TryDeduct returns true with an empty list. A caller must
// therefore not read an empty list as failure, and must expect null from first().
TEST(EconomyCosts, AnEmptyListIsAffordableAndTakesNothing) {
    EconomyTestDatabase db;
    LocalUser user;
    CostsDescription price;
    EXPECT_TRUE(price.CanAfford(user));
    EXPECT_EQ(price.count(), 0);
    EXPECT_EQ(price.first(), nullptr);
    std::vector<ResourceCostDescription> deducted;
    EXPECT_TRUE(price.TryDeduct(user, deducted));
    EXPECT_TRUE(deducted.empty());
}

TEST(EconomyCosts, AResourceCostTakesAllOrNothingAndNeverReportsWhatItDidNotTake) {
    EconomyTestDatabase db;
    LocalUser user;
    user.AddItem(db.Item(kCardHat), 3);  // not stackable: three items
    const ResourceCostDescription hats(&db.Item(kCardHat), 2);
    EXPECT_EQ(hats.GetOwnedCount(user), 3);
    // Two hats are removed as separate items but reported as one entry with their count, so 3 - 2
    // leaves 1.
    EXPECT_EQ(hats.Deduct(user).size(), 1u);
    EXPECT_EQ(user.GetItemCount(db.Item(kCardHat), false), 1);
    // A removal that fails takes nothing, so there is nothing to refund.
    EXPECT_TRUE(hats.Deduct(user).empty());
    EXPECT_EQ(user.GetItemCount(db.Item(kCardHat), false), 1);
    std::vector<ResourceCostDescription> deducted;
    // One hat is left against a price of two. TryDeduct says so with false, where Deduct just
    // returns an empty list.
    EXPECT_FALSE(hats.TryDeduct(user, deducted));
    EXPECT_TRUE(deducted.empty());
}

// The promotional item is asked for twice, once by name and once as cash. 40 and 30 each fit into
// 60, but together they need 70. CanAfford looks at the costs one by one and accepts; CanAffordAll
// counts them against the same balance and refuses.
TEST(EconomyCosts, AResourceCostInCashAndACashCostMustBeAffordableTogether) {
    EconomyTestDatabase db;
    LocalUser user;
    Give(user, db, {60, 0, 0});
    CostsDescription price;
    price.resourceCosts.emplace_back(&db.Item(kPromo), 40);
    price.cashCosts.emplace_back(30);
    EXPECT_TRUE(price.CanAfford(user));  // each alone
    EXPECT_FALSE(price.CanAffordAll(user));
    std::vector<ResourceCostDescription> deducted;
    // TryDeduct follows the joint check, so it does not take the first 40 and then fail on the
    // cash.
    EXPECT_FALSE(price.TryDeduct(user, deducted));
    EXPECT_EQ(Of(user, db).promo, 60);
}

// The client pays by the device's validation-service rule, so that it never gives itself a card
// the save does not pay for: a broken price (a negative count, no resource) is never paid.
TEST(EconomyCosts, APriceTheDevicesServiceWouldRefuseIsNeverPaid) {
    EconomyTestDatabase db;
    struct Case {
        const char* name;
        std::vector<ResourceCostDescription> resources;
        std::vector<int> cash;
        bool paid;
    };
    // The user holds 30 cash and 100 coins. Two prices of 50 coins use up the 100 exactly; 60 + 50
    // = 110 do not fit. The cash pair 10 and -5 would come to an affordable 5, so it shows that
    // the sign is checked per entry and not on the sum. A null resource is refused even with a
    // count of 0.
    const Case cases[] = {
        {"coins and cash that fit", {{&db.Item(kCoinItem), 50}}, {20}, true},
        {"two coin prices that fit together", {{&db.Item(kCoinItem), 50}, {&db.Item(kCoinItem), 50}}, {}, true},
        {"two coin prices that do not", {{&db.Item(kCoinItem), 60}, {&db.Item(kCoinItem), 50}}, {}, false},
        {"a negative coin price", {{&db.Item(kCoinItem), -5}}, {}, false},
        {"a negative cash price", {}, {-5}, false},
        {"a negative cash price beside a fitting one", {}, {10, -5}, false},
        {"a price in no resource", {{nullptr, 0}}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalUser user;
        Give(user, db, {20, 10, 100});
        CostsDescription price;
        price.resourceCosts = c.resources;
        for (int count : c.cash) price.cashCosts.emplace_back(count);
        EXPECT_EQ(price.CanAffordAll(user), c.paid);
        std::vector<ResourceCostDescription> deducted;
        // Both calls must agree: what CanAffordAll accepts is paid, and what it refuses is left
        // alone.
        EXPECT_EQ(price.TryDeduct(user, deducted), c.paid);
        if (!c.paid) {
            EXPECT_TRUE(deducted.empty());
            const Holdings after = Of(user, db);
            // The total is 20 + 10 + 100 = 130, so a part payment in any of the three would show
            // here.
            EXPECT_EQ(after.promo + after.paid + after.coins, 130) << "nothing taken";
        }
    }
}

}  // namespace
}  // namespace brenmoor

namespace brenmoor {
namespace {

using namespace test;

// Each case: the counts of one list before and after; entries of one kind share an item.
TEST(EconomyCosts, FlatteningSumsEachKindAtItsFirstPositionAndLeavesTheSourceCosts) {
    EconomyTestDatabase db;
    const ItemDescription* coins = &db.Item(kCoinItem);
    const ItemDescription* gold = &db.Item(kGoldItem);

    const std::vector<ResourceCostDescription> source{{coins, 10}, {gold, 5}, {coins, 20}};
    // Flatten rewrites the list it is given, so it works on a copy while the source stays
    // available for comparison.
    std::vector<ResourceCostDescription> resources = source;
    CostsDescription::Flatten(resources);
    // The third entry is added to the first and dropped: coins become 10 + 20 = 30 at position 0,
    // and gold moves neither in place nor in amount.
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].resourceItemDescription, coins);
    EXPECT_EQ(resources[0].count, 30);
    EXPECT_EQ(resources[1].resourceItemDescription, gold);
    EXPECT_EQ(resources[1].count, 5);
    EXPECT_EQ(source[0].count, 10);  // the costs the list was made from keep their counts
    EXPECT_EQ(source[2].count, 20);

    // Cash costs have no item to tell them apart, so the two merge into one: 3 + 4 = 7.
    std::vector<CashCostDescription> cash{CashCostDescription(3), CashCostDescription(4)};
    CostsDescription::Flatten(cash);
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash[0].count, 7);

    // Short and already flat lists come out equal.
    std::vector<CashCostDescription> one{CashCostDescription(9)};
    CostsDescription::Flatten(one);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].count, 9);
    // Flattening a second time changes nothing, so a caller need not know whether a list is
    // already flat.
    CostsDescription::Flatten(resources);
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].count, 30);

    // A price enumerates its flattened lists, resource costs first, and keeps its own entries.
    CostsDescription price;
    price.resourceCosts = source;
    price.cashCosts = {CashCostDescription(3), CashCostDescription(4)};
    // Five configured entries give three costs: coins 30, gold 5 and cash 7. The result is built
    // from copies, so the price still has its three resource entries and the second cash entry of
    // 4 afterwards.
    const auto costs = price.costs();
    ASSERT_EQ(costs.size(), 3u);
    EXPECT_EQ(costs[0]->GetCount(), 30);
    EXPECT_EQ(costs[1]->GetCount(), 5);
    EXPECT_EQ(costs[2]->GetCount(), 7);
    EXPECT_EQ(price.resourceCosts.size(), 3u);
    EXPECT_EQ(price.cashCosts[1].count, 4);
}

}  // namespace
}  // namespace brenmoor

/*
 * Runs the item operations of a user node against a test database and checks both what each call
 * reports and what is left in the user's item array. Every test starts with an empty user and a
 * uid pool at 0, adds items through that pool, then reads them back by id, uid or type. Pointers
 * returned by the add calls serve as identities later, to tell which node survived. Steps within a
 * test build on the amounts left by the earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include "data/items/ItemComponents.h"
#include "data/items/PlayerItems.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "support/SaveTestDatabase.h"

namespace brenmoor {
namespace {

using namespace test;
using Ext = LocalUserNodeExtensions;

class LocalUserNodeTest : public ::testing::Test {
protected:
    SaveTestDatabase db;
    LocalUserNode user;
    // Starting from 0, the pool gives the first node added uid 1.
    IdPoolInt32 pool{0};

    int Count(int id) { return Ext::GetItemCount(user, db.Item(id)); }
    // The array can be unset, which counts as no nodes.
    size_t Nodes() { return user.items ? user.items->size() : 0; }
};

TEST_F(LocalUserNodeTest, StackableAmountsKeepOneNodeWithinTheMaximum) {
    auto added = Ext::AddItem(user, db.Item(kCoins), pool, 5);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->uid, 1);
    // The second add returns the node of the first with its count raised, 5 + 7 = 12.
    EXPECT_EQ(Ext::AddItem(user, db.Item(kCoins), pool, 7)[0], added[0]);
    EXPECT_EQ(Count(kCoins), 12);
    EXPECT_EQ(Nodes(), 1u);

    // A node of a stackable description merges into the existing stack.
    auto coin = std::make_unique<ItemNode>();
    coin->id = kCoins;
    // The component list is unset on a new node and must be created before anything is pushed into
    // it.
    coin->components.emplace();
    auto stack = std::make_unique<StackableComponentNode>();
    stack->id = 1;
    stack->count = 1;
    coin->components->push_back(std::move(stack));
    // Ownership of the node passes to the call; its single unit goes onto the stack, 12 + 1 = 13.
    Ext::AddItem(user, std::move(coin));
    EXPECT_EQ(Count(kCoins), 13);
    EXPECT_EQ(Nodes(), 1u);

    // The capped stack (maximum 5) never holds more, however it is added to.
    Ext::AddItem(user, db.Item(kCappedStack), pool, 9);
    // Of the 9 units asked for, 5 are kept; the next add of 3 finds the stack full and changes
    // nothing.
    EXPECT_EQ(Count(kCappedStack), 5);
    Ext::AddItem(user, db.Item(kCappedStack), pool, 3);
    EXPECT_EQ(Count(kCappedStack), 5);
    // A negative amount returns an empty list and takes nothing away: the coins stay at 13.
    EXPECT_TRUE(Ext::AddItem(user, db.Item(kCoins), pool, -3).empty());
    EXPECT_EQ(Count(kCoins), 13);
}

TEST_F(LocalUserNodeTest, NonStackableAmountsAreOneNodePerUnit) {
    auto hats = Ext::AddItem(user, db.Item(kHat), pool, 3);
    ASSERT_EQ(hats.size(), 3u);
    // The uids must differ, since the lookup by uid further down has to pick out one particular
    // hat.
    EXPECT_NE(hats[0]->uid, hats[1]->uid);
    EXPECT_NE(hats[1]->uid, hats[2]->uid);
    EXPECT_EQ(Count(kHat), 3);
    EXPECT_TRUE(Ext::AddItem(user, db.Item(kHat), pool, 0).empty());
    EXPECT_EQ(Ext::FindItemByUid(user, hats[1]->uid), hats[1]);
    EXPECT_EQ(Ext::FindItems(user, kHat).size(), 3u);
    // With hats already held, the first in array order is returned instead of a new one.
    EXPECT_EQ(Ext::FindOrCreateItem(user, db.Item(kHat), pool), hats[0]);
    EXPECT_EQ(Ext::FindItemComponent<ItemViewedComponentNode>(user, kHat)->id, 3);
    // A component the item lacks gives null, and so does a node whose component list was never
    // created, like the bare one below.
    EXPECT_EQ(Ext::FindItemComponent<StackableComponentNode>(user, kHat), nullptr);
    ItemNode bare;
    EXPECT_EQ(ItemNodeExtensions::FindComponent<StackableComponentNode>(bare), nullptr);
    // Typed lookups.
    auto* level = Ext::FindOrCreateItem<PlayerLevelItemNode>(user, db.Item(kPlayerLevel), pool);
    ASSERT_NE(level, nullptr);
    // The typed lookups take no id; the node class alone selects the item.
    EXPECT_EQ(Ext::FindItem<PlayerLevelItemNode>(user), level);
    EXPECT_EQ(Ext::FindItems<PlayerLevelItemNode>(user).size(), 1u);
}

TEST_F(LocalUserNodeTest, RemovalsThatCannotBeDoneChangeNothing) {
    Ext::AddItem(user, db.Item(kCoins), pool, 10);
    Ext::AddItem(user, db.Item(kPermanentStack), pool, 4);
    auto hats = Ext::AddItem(user, db.Item(kHat), pool, 6);

    // One more than the 10 held is refused as a whole, so the count does not drop to 0.
    EXPECT_FALSE(Ext::TryRemoveItem(user, db.Item(kCoins), 11));
    EXPECT_EQ(Count(kCoins), 10);
    EXPECT_TRUE(Ext::TryRemoveItem(user, db.Item(kCoins), 3));
    EXPECT_EQ(Count(kCoins), 7);
    EXPECT_TRUE(Ext::TryRemoveItem(user, db.Item(kPermanentStack), 4));
    ASSERT_NE(Ext::FindItem(user, kPermanentStack), nullptr);  // a permanent stack stays at 0
    EXPECT_EQ(Count(kPermanentStack), 0);

    EXPECT_FALSE(Ext::TryRemoveItem(user, db.Item(kHat), 7));
    EXPECT_EQ(Count(kHat), 6);
    EXPECT_TRUE(Ext::TryRemoveItem(user, db.Item(kHat), 1));  // the first in array order goes
    // The first hat has left the array, so the second is now the one found by id.
    EXPECT_EQ(Ext::FindItem(user, kHat), hats[1]);

    // Units spread over nodes go newest first; asking for more than is held changes nothing.
    EXPECT_FALSE(Ext::RemoveItem(user, kHat, 6));
    EXPECT_EQ(Count(kHat), 5);
    // Five hats are held, hats[1] to hats[5]. Taking 4 from the newest end leaves hats[1], whereas
    // TryRemoveItem above took from the front.
    EXPECT_TRUE(Ext::RemoveItem(user, kHat, 4));
    ASSERT_EQ(Ext::FindItems(user, kHat).size(), 1u);
    EXPECT_EQ(Ext::FindItem(user, kHat), hats[1]);
    EXPECT_TRUE(Ext::RemoveItem(user, kCoins, 3));
    EXPECT_EQ(Count(kCoins), 4);
    EXPECT_FALSE(Ext::RemoveItem(user, kCoins, 5));
    EXPECT_TRUE(Ext::RemoveItem(user, kCoins, 4));
    // The coins went from 7 to 4 to 0. Unlike the permanent stack, an ordinary one leaves the
    // array when it is used up.
    EXPECT_EQ(Ext::FindItem(user, kCoins), nullptr);
    // The order of the rest is kept.
    ASSERT_EQ(Nodes(), 2u);
    EXPECT_EQ((*user.items)[0]->id, kPermanentStack);
    EXPECT_EQ((*user.items)[1]->id, kHat);

    // The predicate form takes the last hat, leaving the permanent stack, still at 0, as the one
    // node.
    Ext::RemoveItems<ItemNode>(user, [](const ItemNode& n) { return n.id == kHat; });
    EXPECT_EQ(Nodes(), 1u);
}

TEST_F(LocalUserNodeTest, CostsArePaidWholeOrNotAtAll) {
    Ext::AddItem(user, db.Item(kPromoGems), pool, 30);
    Ext::AddItem(user, db.Item(kPaidGems), pool, 40);
    Ext::AddItem(user, db.Item(kCoins), pool, 5);

    CashCostDescription cash;
    cash.count = 50;
    // Cash is paid from both kinds of gems, promo gems first: all 30 of them, then 20 of the 40
    // paid ones.
    EXPECT_TRUE(cash.TryDeduct(user));
    EXPECT_EQ(Count(kPromoGems), 0);
    EXPECT_EQ(Count(kPaidGems), 20);
    // Only 20 gems are left, so a second payment of 50 takes nothing.
    EXPECT_FALSE(cash.TryDeduct(user));
    EXPECT_EQ(Count(kPaidGems), 20);

    // Coins 3 + cash 15: the cash is short, so the coins stay too.
    CostsDescription costs;
    costs.resourceCosts.emplace_back(&db.Item(kCoins), 3);
    CashCostDescription fifteen;
    // 25 is more than the 20 gems left, so the whole cost fails although the 5 coins would cover
    // the 3 asked for.
    fifteen.count = 25;
    costs.cashCosts.push_back(fifteen);
    EXPECT_FALSE(Ext::DeductCosts(user, costs));
    EXPECT_EQ(Count(kCoins), 5);
    EXPECT_EQ(Count(kPaidGems), 20);
    // At 15 both parts can be paid: coins 5 - 3 = 2, gems 20 - 15 = 5.
    costs.cashCosts[0].count = 15;
    EXPECT_TRUE(Ext::DeductCosts(user, costs));
    EXPECT_EQ(Count(kCoins), 2);
    EXPECT_EQ(Count(kPaidGems), 5);

    // Two prices in one currency add up.
    CostsDescription twice;
    twice.resourceCosts.emplace_back(&db.Item(kCoins), 2);
    twice.resourceCosts.emplace_back(&db.Item(kCoins), 2);
    // Each price of 2 alone could be met with the 2 coins held; their sum of 4 cannot, so nothing
    // is taken.
    EXPECT_FALSE(Ext::DeductCosts(user, twice));
    EXPECT_EQ(Count(kCoins), 2);

    // The item's own price (50 cash).
    Ext::AddItem(user, db.Item(kPromoGems), pool, 50);
    EXPECT_TRUE(Ext::DeductItemCost(user, db.Item(kMagnet)));
    EXPECT_EQ(Count(kPromoGems), 0);
    EXPECT_TRUE(Ext::DeductItemCost(user, db.Item(kHat)));  // no price
}

TEST_F(LocalUserNodeTest, ResourceRewardsAndItemsFromNodes) {
    ResourceRewardNode coins;
    coins.id = kCoins;
    coins.count = 20;
    SnakeMasteryRewardNode mastery;
    mastery.id = kViperSkin;
    mastery.count = 5;
    // The list mixes reward types, and the mastery reward in front does not keep the coins behind
    // it from being added.
    Ext::AddRewards(user, std::vector<const RewardNode*>{&mastery, &coins}, pool);
    EXPECT_EQ(Count(kCoins), 20);
    ResourceRewardNode unknown;
    unknown.id = 999999;
    unknown.count = 1;
    // An id without a description throws instead of being skipped.
    EXPECT_THROW(Ext::AddRewards(user, std::vector<const ResourceRewardNode*>{&unknown}, pool), SaveDataError);

    // The item built from a node takes over its count but has no owner yet.
    auto item = ItemNodeExtensions::CreateItem(*Ext::FindItem(user, kCoins));
    EXPECT_EQ(item->GetCount(), 20);
    EXPECT_EQ(item->owner, nullptr);
    ItemNode stray;
    stray.id = 999999;
    EXPECT_THROW(ItemNodeExtensions::CreateItem(stray), SaveDataError);

    ItemNode* hat = Ext::AddItem(user, db.Item(kHat), pool, 1)[0];
    const auto* stackDescription = db.Item(kCoins).FindComponentDescription<StackableComponentDescription>();
    auto* added = dynamic_cast<StackableComponentNode*>(ItemNodeExtensions::AddComponent(*hat, *stackDescription));
    ASSERT_NE(added, nullptr);
    // A stackable component added to an existing node starts with a count of 1.
    EXPECT_EQ(added->count, 1);
    EXPECT_TRUE(ItemNodeExtensions::TryDeductCount(*hat, 1));
    // The count has just gone from 1 to 0, and a further deduction is refused rather than making
    // it negative.
    EXPECT_FALSE(ItemNodeExtensions::TryDeductCount(*hat, 1));
    EXPECT_EQ(ItemNodeExtensions::GetCount(*hat), 0);
}

}  // namespace
}  // namespace brenmoor

/*
 * Turns item references from descriptions into save nodes and checks their order, unique ids, node
 * types and contents. Random picks are made repeatable by a scripted random source, and ids come
 * from a pool passed in by the caller.
 */
#include <gtest/gtest.h>

#include "data/items/ItemReferences.h"
#include "data/items/PlayerItems.h"
#include "data/saves/ItemNodeExtensions.h"
#include "engine/Random.h"
#include "support/SaveTestDatabase.h"

namespace brenmoor {
namespace {

using namespace test;

TEST(ItemReferences, InitialItemsComeInOrderWithUidsInOrder) {
    SaveTestDatabase db;
    // The pool starts at 0 and hands out the next number for each node, so the seven nodes get the
    // uids 1 to 7 in list order.
    IdPoolInt32 pool(0);
    engine::ScriptedRandomSource scripted;
    scripted.PushInts({1, 0});  // Ghost, then Magnet
    // The scripted source has to be in place before the nodes are created, since the random picks
    // are drawn during that call.
    engine::ScopedRandomSource use(scripted);

    const auto& initial = db.Get<InitialItemsDescription>(kInitialItems);
    std::vector<std::unique_ptr<ItemNode>> nodes = initial.CreateItemNodes(pool);
    std::vector<int> ids;
    for (const auto& n : nodes) ids.push_back(n->id);
    EXPECT_EQ(ids, (std::vector<int>{kHat, kCoins, kViperSkin, kPlayerLevel, kPlayerProfile, kGhost, kMagnet}));
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i]->uid, static_cast<int>(i) + 1);

    EXPECT_EQ(ItemNodeExtensions::GetCount(*nodes[1]), 250);
    auto* skin = dynamic_cast<SnakeSkinItemNode*>(nodes[2].get());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->headColorId, kGoldColor);
    ASSERT_EQ(skin->segments->size(), 3u);
    EXPECT_EQ((*skin->segments)[0]->colorId, kGreenColor);
    EXPECT_EQ((*skin->segments)[1]->colorId, 0);
    EXPECT_EQ((*skin->segments)[2]->segmentId, kSpikeSegment);
    auto* level = dynamic_cast<PlayerLevelItemNode*>(nodes[3].get());
    ASSERT_NE(level, nullptr);
    // The level and the count are separate values on this node: level 3 with a count of 40.
    EXPECT_EQ(level->level, 3);
    EXPECT_EQ(ItemNodeExtensions::GetCount(*level), 40);
    auto* profile = dynamic_cast<PlayerProfileItemNode*>(nodes[4].get());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->name, "Guest");
    EXPECT_EQ(profile->skinId, kDefaultSkin);
    EXPECT_EQ(profile->eggId, kFreeHat);
    // Random draws are distinct and stacks of one.
    EXPECT_EQ(ItemNodeExtensions::GetCount(*nodes[5]), 1);
    // Nothing left over shows that both scripted numbers were used, one for each random item.
    EXPECT_EQ(scripted.Remaining(), 0u);
}

TEST(ItemReferences, RandomDrawsOfNothing) {
    SaveTestDatabase db;
    IdPoolInt32 pool(0);
    RandomItemsReferenceDescription none;
    none.itemDescriptions = {&db.Item(kMagnet)};
    // A count of zero gives an empty list even though there is a candidate to draw.
    none.count = 0;
    EXPECT_TRUE(none.CreateItemNodes(pool).empty());
    // Hats don't stack, so a reference to three of them in one node throws instead of returning a
    // node.
    ResourceItemReferenceDescription hats(&db.Item(kHat), 3);
    EXPECT_THROW(hats.CreateItemNode(pool), SaveDataError);  // a resource must stack
}

}  // namespace
}  // namespace brenmoor

// Chest configuration and the chest items: drop-count ranges, determinism, the currency of
// converted cards, and the pending-rewards item's save node.
#include <gtest/gtest.h>

#include "EconomyTestDatabase.h"
#include "data/items/Chests.h"
#include "data/saves/Json.h"
#include "data/saves/JsonNode.h"
#include "meta/ChestManager.h"

namespace brenmoor {
namespace {

using namespace test;

// The card chest has two hat entries of one card each, and its weights 0, 0, 5, 5 are positive at
// positions 2 and 3. That gives 2 + 2 = 4 as the least and 2 + 3 = 5 as the most; the 50 coins are
// no card and do not count. The flat chest has neither cards nor a positive weight, so both ends
// are 0.
TEST(EconomyChests, DropCountsAddTheFixedCardsToThePositiveWeightRange) {
    EconomyTestDatabase db;
    const auto& cards = db.Get<ChestItemDescription>(kCardChest);
    EXPECT_EQ(cards.CountFixedCardRewards(), 2);
    EXPECT_EQ(cards.GetMinDropCount(), 4);
    EXPECT_EQ(cards.GetMaxDropCount(), 5);
    const auto& flat = db.Get<ChestItemDescription>(kFlatChest);
    EXPECT_EQ(flat.GetMinDropCount(), 0);
    EXPECT_EQ(flat.GetMaxDropCount(), 0);
}

TEST(EconomyChests, AChestIsDeterministicWithoutCosmeticsAndRandomRewards) {
    EconomyTestDatabase db;
    struct Case {
        int id;
        bool deterministic;
    };
    // Only cosmetics and range or weighted rewards need the backend; a fixed reward's chance
    // below 1 does not.
    const Case cases[] = {{kFixedChest, true},     {kChancyChest, true}, {kRangeChest, false},
                          {kCosmeticChest, false}, {kFlatChest, true}};
    // The reward list is asked directly as well: its entry with chance 0.5 does not make it
    // random, so the chest's own answer rests on the same rule.
    EXPECT_TRUE(db.Get<ChestItemDescription>(kChancyChest).rewards.IsDeterministic());
    for (const Case& c : cases)
        EXPECT_EQ(db.Get<ChestItemDescription>(c.id).IsDeterministic(), c.deterministic) << c.id;
    auto chest = db.Item(kFixedChest).CreateItem();
    ASSERT_NE(dynamic_cast<ChestItem*>(chest.get()), nullptr);
    // The item points at the database's own description, compared by address, not at an equal
    // copy.
    EXPECT_EQ(static_cast<ChestItem&>(*chest).chestItemDescription(), &db.Get<ChestItemDescription>(kFixedChest));
}

TEST(EconomyChests, ConversionsAndThePendingRewardsNode) {
    EconomyTestDatabase db;
    RarityCurrencyConversionsDescription conversions;
    // Rare is listed twice on purpose: the first entry wins, giving 20 and not 99. A rarity
    // without an entry converts to 0.
    conversions.rarityCurrencyConversions = {{CardRarityType::Rare, 20}, {CardRarityType::Rare, 99}};
    EXPECT_EQ(conversions.GetCurrencyCount(CardRarityType::Rare), 20);
    EXPECT_EQ(conversions.GetCurrencyCount(CardRarityType::Legendary), 0);

    PendingChestRewardsItemDescription pendingDescription;
    PendingChestRewardsItem pending(&pendingDescription);
    pending.chestItemDescription = &db.Get<ChestItemDescription>(kRangeChest);
    pending.rewards = {ResourceReward(&db.Item(kCoinItem), 12)};
    pending.cardRarityTypes = {CardRarityType::Epic};
    // The text is checked before it is read back, so a change of the saved format shows even if
    // writer and reader change together. Rewards carry a type tag, and rarities are stored as
    // numbers, Epic as 2.
    const std::string text = pending.WriteSaveData()->ToJSONString();
    EXPECT_NE(text.find(R"("rewards":[{"_t":"PendingResourceRewardNode","count":12,"description":{)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("cardRarityTypes":[2])"), std::string::npos) << text;

    auto node = JsonNode::Create<PendingChestRewardsItemNode>(text);
    PendingChestRewardsItem read(&pendingDescription);
    read.ReadSaveData(*node);
    // The save names the chest by id, and reading looks it up in the installed database, so both
    // items end up with the same pointer.
    EXPECT_EQ(read.chestItemDescription, pending.chestItemDescription);
    ASSERT_EQ(read.rewards.size(), 1u);
    EXPECT_EQ(read.rewards[0].itemDescription()->id, kCoinItem);
    EXPECT_EQ(read.rewards[0].count, 12);
    EXPECT_EQ(read.cardRarityTypes, (std::vector<CardRarityType>{CardRarityType::Epic}));

    // No rewards array: no rewards.
    auto bare = JsonNode::Create<PendingChestRewardsItemNode>(R"({"chestItemDescriptionId": 30002})");
    // The same item is read a second time while it still holds a reward and a rarity: reading must
    // replace the old lists, not add to them or leave them standing.
    read.ReadSaveData(*bare);
    EXPECT_TRUE(read.rewards.empty());
    EXPECT_TRUE(read.cardRarityTypes.empty());
}

// A null list, as an answer without that field would give, converts to an empty one. Rarity
// numbers map straight to the enum and keep their order: 3, 0 becomes Legendary, Common.
TEST(EconomyChests, TheChestManagerConvertsTheAnswersLists) {
    EconomyTestDatabase db;
    std::vector<std::unique_ptr<ResourceRewardNode>> nodes;
    nodes.push_back(std::make_unique<ResourceRewardNode>());
    nodes.back()->id = kGoldItem;
    nodes.back()->count = 4;
    const auto rewards = ChestManager::ConvertToResourceRewardList(&nodes);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].itemDescription()->id, kGoldItem);
    EXPECT_EQ(rewards[0].count, 4);
    EXPECT_TRUE(ChestManager::ConvertToResourceRewardList(nullptr).empty());
    const std::vector<int32_t> rarities{3, 0};
    EXPECT_EQ(ChestManager::ConvertToCardRarityTypeList(&rarities),
              (std::vector<CardRarityType>{CardRarityType::Legendary, CardRarityType::Common}));
}

}  // namespace
}  // namespace brenmoor

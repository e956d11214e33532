/*
 * Checks two parts of the reward helpers: choosing the loot entry for a rank, and finding the
 * places where an item can be obtained. The first part works on tables built in the test and
 * compares addresses, because the helpers return pointers into the table. The second part loads a
 * small JSON database in which each record exists to be found or to be passed over, then inspects
 * the returned contexts by their dynamic type and by the record they point to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/LocalUser.h"
#include "data/items/MetaDescriptions.h"
#include "data/utils/RewardsUtils.h"

namespace brenmoor {
namespace rewards_utils_test {
namespace {

TEST(RewardsUtilsTest, RankLootsPickTheGreatestThresholdNotAboveTheRank) {
    std::vector<RankLootsDescription> table(4);
    const int thresholds[] = {1, 2, 4, 10};
    for (size_t i = 0; i < table.size(); ++i) table[i].rank = thresholds[i];
    const struct {
        // For example, rank 3 lies between thresholds 2 and 4 and gets entry 1, and rank 50 gets
        // the last entry. Ranks below the first threshold, such as 0 and -5, get entry 0 and not
        // null.
        int rank;
        int entry;
    } cases[] = {{1, 0}, {3, 1}, {9, 2}, {50, 3}, {0, 0}, {-5, 0}, {4, 2}, {10, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(RewardsUtils::GetRankLootsDescription(table, c.rank), &table[static_cast<size_t>(c.entry)]) << c.rank;

    // The table is expected in ascending order. With thresholds 5 and 3, rank 4 gives entry 0
    // although 3 would fit, so an unsorted table does not yield the greatest match.
    std::vector<RankLootsDescription> unordered(2);
    unordered[0].rank = 5;
    unordered[1].rank = 3;
    EXPECT_EQ(RewardsUtils::GetRankLootsDescription(unordered, 4), &unordered[0]);
    EXPECT_EQ(RewardsUtils::GetRankLootsDescription(unordered, 3), &unordered[0]);

    std::vector<RankLootsDescription> equal(2);
    equal[0].rank = equal[1].rank = 2;
    // Among equal thresholds the first entry wins.
    EXPECT_EQ(RewardsUtils::GetRankLootsDescription(equal, 7), &equal[0]);

    const std::vector<RankLootsDescription> empty;
    EXPECT_EQ(RewardsUtils::GetRankLootsDescription(empty, 1), nullptr);
    // The type has to be spelled out because it cannot be deduced from a null pointer.
    EXPECT_EQ(RewardsUtils::GetRankLootsDescription<RankLootsDescription>(nullptr, 1), nullptr);
    EXPECT_EQ(RewardsUtils::GetRewardDescriptions(empty, 1), nullptr);
    // Rank 3 selects the entry with threshold 2, and the pointer refers to that entry's own
    // rewards, so it is valid just as long as the table is.
    EXPECT_EQ(RewardsUtils::GetRewardDescriptions(table, 3), &table[1].rewards);
}

// Numbers in "resourceItemDescription" refer to ids in "links". Items 1 and 2 are alike, so
// ownership alone can separate them. Item 3 has a type that the chest's "dropCosmetics" leaves
// out, item 4 has no card, and item 5 has a droppable type but is not marked as a chest drop.
// Achievement B lists item 1 second, and the skin grants it at level 2, so a search that stops at
// the first reward or level would miss them.
constexpr const char* kDatabase = R"({"version": 1,
  "links": [
    {"id": 1, "path": "Cards/Hat", "typeName": "ItemDescription"},
    {"id": 2, "path": "Cards/Owned", "typeName": "ItemDescription"},
    {"id": 3, "path": "Cards/NoChestType", "typeName": "ItemDescription"},
    {"id": 4, "path": "Items/Plain", "typeName": "ItemDescription"},
    {"id": 5, "path": "Cards/PassCard", "typeName": "ItemDescription"},
    {"id": 30, "path": "Achievements/A", "typeName": "AchievementDescription"},
    {"id": 31, "path": "Achievements/B", "typeName": "AchievementDescription"},
    {"id": 32, "path": "Achievements/Other", "typeName": "AchievementDescription"},
    {"id": 40, "path": "Shop/Pack", "typeName": "IapDescription"},
    {"id": 50, "path": "Skins/Viper", "typeName": "SnakeSkinItemDescription"},
    {"id": 60, "path": "Chests/Basic", "typeName": "ChestItemDescription"}
  ],
  "descriptions": {
    "Cards/Hat": {"componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "isChestDrop": true, "cosmeticType": 7}]},
    "Cards/Owned": {"componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "isChestDrop": true, "cosmeticType": 7}]},
    "Cards/NoChestType": {"componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "isChestDrop": true, "cosmeticType": 5}]},
    "Items/Plain": {},
    "Cards/PassCard": {"componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "isChestDrop": false, "cosmeticType": 7},
                                                 {"_t": "BattlePassComponentDescription", "id": 2}]},
    "Achievements/A": {"rewards": {"resourceRewards": [{"resourceItemDescription": 1, "count": 1}]}},
    "Achievements/B": {"rewards": {"resourceRewards": [{"resourceItemDescription": 4, "count": 1},
                                                       {"resourceItemDescription": 1, "count": 1}]}},
    "Achievements/Other": {"rewards": {"resourceRewards": [{"resourceItemDescription": 4, "count": 1}]}},
    "Shop/Pack": {"rewards": {"resourceRewards": [{"resourceItemDescription": 1, "count": 1}]}},
    "Skins/Viper": {"componentDescriptions": [{"_t": "SnakeMasteryComponentDescription", "id": 1, "levels": [
        {"level": 1}, {"level": 2, "rewards": {"resourceRewards": [{"resourceItemDescription": 1, "count": 1}]}}]}]},
    "Chests/Basic": {"dropCosmetics": [7, 0]}
  }})";

class RewardContextsTest : public ::testing::Test {
protected:
    void SetUp() override { DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase)); }
    void TearDown() override { DescriptionDatabase::SetInstance(nullptr); }
    // The result is dereferenced unchecked, so the id must be one of the item links in the
    // database above.
    const ItemDescription& Item(int id) {
        return *DescriptionDatabase::instance().FindDescription<ItemDescription>(id);
    }
};

template <typename... Kinds>
std::vector<const std::type_info*> KindsOf(const std::vector<std::shared_ptr<const RewardContext>>& contexts) {
    std::vector<const std::type_info*> out;
    for (const auto& c : contexts) {
        const RewardContext& context = *c;
        // Applied to a reference to a polymorphic object, typeid gives the dynamic type. The
        // type_info objects last until the program ends, so keeping their addresses is fine.
        out.push_back(&typeid(context));
    }
    return out;
}

TEST_F(RewardContextsTest, AchievementsThenPurchasesThenMasteryThenChestsThenPass) {
    LocalUser user;
    const auto contexts = RewardsUtils::GetRewardContexts(Item(1), user, DateTime::UtcNow());
    // Item 1 is found in achievements 30 and 31, pack 40, skin 50 and the chest. Achievement 32
    // grants just item 4 and must not appear.
    const std::vector<const std::type_info*> expected = {
        &typeid(AchievementRewardContext), &typeid(AchievementRewardContext), &typeid(IapRewardContext),
        &typeid(SnakeMasteryRewardContext), &typeid(ChestRewardContext)};
    ASSERT_EQ(KindsOf(contexts).size(), expected.size());
    // Compares the type_info objects and not their addresses, as the language does not promise one
    // address per type.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(*KindsOf(contexts)[i], *expected[i]) << i;
    EXPECT_EQ(static_cast<const AchievementRewardContext&>(*contexts[0]).achievementDescription->id, 30);
    EXPECT_EQ(static_cast<const AchievementRewardContext&>(*contexts[1]).achievementDescription->id, 31);
    EXPECT_EQ(static_cast<const IapRewardContext&>(*contexts[2]).iapDescription->id, 40);
    EXPECT_EQ(static_cast<const SnakeMasteryRewardContext&>(*contexts[3]).snakeSkinItemDescription->id, 50);

    const auto pass = RewardsUtils::GetRewardContexts(Item(5), user, DateTime::UtcNow());
    // Item 5 has a type the chest drops, but its card is not a chest drop, which leaves the pass
    // as its single source.
    ASSERT_EQ(pass.size(), 1u);
    const RewardContext& only = *pass[0];
    EXPECT_EQ(typeid(only), typeid(BattlePassRewardContext));
}

TEST_F(RewardContextsTest, ChestCardsNeedADroppableTypeAndNoOwnedItem) {
    LocalUser user;
    // Item 2 is valid as a card in itself. The overload that takes the user also rejects it once
    // it is owned.
    user.AddItem(Item(2), 1);
    EXPECT_TRUE(RewardsUtils::IsValidChestCardItem(Item(2)));
    EXPECT_FALSE(RewardsUtils::IsValidChestCardItem(Item(2), user));
    EXPECT_FALSE(RewardsUtils::IsValidChestCardItem(Item(3)));  // no chest drops its type
    EXPECT_FALSE(RewardsUtils::IsValidChestCardItem(Item(4)));  // no card
    // The droppable types are gathered from the chest records, so the answer depends on the loaded
    // database and not on the enum alone.
    EXPECT_TRUE(RewardsUtils::IsDroppableCosmeticTypes(CardCosmeticType::Snake));
    EXPECT_FALSE(RewardsUtils::IsDroppableCosmeticTypes(CardCosmeticType::Egg));

    LocalUserNode node;
    // The item list is optional and must be engaged before the push below.
    node.items.emplace();
    auto owned = std::make_unique<ItemNode>();
    owned->id = 2;
    node.items->push_back(std::move(owned));
    const auto valid = RewardsUtils::GetValidChestCardItems(node, DateTime::UtcNow());
    // Of the five items, 2 is owned, 3 has a type no chest drops, 4 has no card and 5 is not a
    // chest drop, so item 1 remains.
    ASSERT_EQ(valid.size(), 1u);
    EXPECT_EQ(valid[0]->id, 1);
}

}  // namespace
}  // namespace rewards_utils_test
}  // namespace brenmoor

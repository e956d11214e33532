/*
 * Checks how battle pass, purchase, wager and voucher descriptions turn JSON data into rewards.
 * The fixture parses one small database and installs it as the global instance before each test,
 * then removes it, so a test starts with nothing loaded. Tests fetch descriptions by id through
 * that instance and hand them a LocalUser or LocalUserNode to get rewards. Two tests also set
 * static state outside the database, the current pass provider and the validator's pass, and clear
 * it themselves because the fixture does not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/collections/IdPool.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/WagerDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/LocalUser.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/PlayerItems.h"
#include "data/saves/LocalUserNodeExtensions.h"

namespace brenmoor {
namespace {

// Records refer to each other by link id: the pass names unlock item 11 and purchase 12, and both
// name pass 10 back. Level 1 is the only level with free rewards, and the premium rewards differ
// by level, so item counts tell which levels were granted. The skin, 4, appears only in the
// purchase.
constexpr const char* kDatabase = R"({"version": 1,
  "links": [
    {"id": 1, "path": "Items/Coins", "typeName": "ItemDescription"},
    {"id": 2, "path": "Items/Gems", "typeName": "ItemDescription"},
    {"id": 3, "path": "Items/Hat", "typeName": "ItemDescription"},
    {"id": 4, "path": "Skins/Viper", "typeName": "SnakeSkinItemDescription"},
    {"id": 10, "path": "Pass/Season1", "typeName": "BattlePassItemDescription"},
    {"id": 11, "path": "Pass/Unlock", "typeName": "BattlePassUnlockItemDescription"},
    {"id": 12, "path": "Pass/Iap", "typeName": "BattlePassIapDescription"},
    {"id": 20, "path": "Wagers/Small", "typeName": "WagerDescription"}
  ],
  "descriptions": {
    "Items/Coins": {"componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
    "Items/Gems": {"componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
    "Items/Hat": {},
    "Skins/Viper": {},
    "Pass/Season1": {"unlockItemDescription": 11, "battlePassIap": 12, "levels": [
       {"level": 1, "rewards": {"resourceRewards": [{"resourceItemDescription": 1, "count": 10}]},
                    "premiumRewards": {"resourceRewards": [{"resourceItemDescription": 2, "count": 1}]}},
       {"level": 2, "premiumRewards": {"resourceRewards": [{"resourceItemDescription": 3, "count": 1}]}},
       {"level": 3, "premiumRewards": {"resourceRewards": [{"resourceItemDescription": 2, "count": 2}]}},
       {"level": 4, "premiumRewards": {"resourceRewards": [{"resourceItemDescription": 1, "count": 5}]}}]},
    "Pass/Unlock": {"battlePass": 10},
    "Pass/Iap": {"battlePass": 10, "rewards": {"resourceRewards": [{"resourceItemDescription": 1, "count": 100},
                                                                   {"resourceItemDescription": 4, "count": 1}]}},
    "Wagers/Small": {"rankLoots": [
       {"rank": 1, "rewards": {"resourceRewards": [{"resourceItemDescription": 1, "count": 50}]}, "snakeMasteryExp": 30},
       {"rank": 3, "rewards": {"resourceRewards": [{"resourceItemDescription": 1, "count": 20}]}, "snakeMasteryExp": 0}]}
  }})";

class BattlePassTest : public ::testing::Test {
protected:
    void SetUp() override { DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase)); }
    void TearDown() override { DescriptionDatabase::SetInstance(nullptr); }
    // The lookup result is dereferenced unchecked, so the id must exist in kDatabase and its class
    // must fit T. The reference must not be used once TearDown has dropped the database.
    template <typename T>
    const T& Get(int id) {
        return *DescriptionDatabase::instance().FindDescription<T>(id);
    }
};

TEST_F(BattlePassTest, LevelLookupsAndRewardsOfBothTracks) {
    const auto& pass = Get<BattlePassItemDescription>(10);
    // The record sets neither this nor the popup interval, so both values are the class defaults.
    EXPECT_EQ(pass.expPerToken, 0.05f);
    EXPECT_EQ(pass.showPopupEveryXDays, 4);
    EXPECT_EQ(pass.GetLevelDescription(2)->level, 2);
    EXPECT_EQ(pass.GetLevelDescription(9), nullptr);
    EXPECT_EQ(pass.GetNextLevelDescription(4), nullptr);
    EXPECT_EQ(pass.GetMaxLevelDescription()->level, 4);
    EXPECT_FALSE(pass.isDynamic());
    EXPECT_FALSE(pass.IsActive(DateTime::UtcNow()));  // no time group
    // Item 2 is only among level 1's premium rewards, so the lookup covers that track too; item 3
    // belongs to level 2.
    EXPECT_TRUE(pass.GetLevelDescription(1)->HasRewardDescription(2));
    EXPECT_FALSE(pass.GetLevelDescription(1)->HasRewardDescription(3));

    LocalUser user;
    const BattlePassLevelDescription& one = *pass.GetLevelDescription(1);
    auto free = one.CreateRewards(user, false);
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(dynamic_cast<const PremiumResourceReward*>(free[0].get()), nullptr);
    // The free reward still comes first and the premium one follows it, which is why both[1] is
    // examined below.
    auto both = one.CreateRewards(user, true);
    ASSERT_EQ(both.size(), 2u);
    auto* premium = dynamic_cast<const PremiumResourceReward*>(both[1].get());
    ASSERT_NE(premium, nullptr);
    EXPECT_EQ(premium->resourceItemDescription()->id, 2);
    EXPECT_EQ(premium->count, 1);
    // The skin is second in the purchase's reward list, after the coins, so it is not found by
    // taking the first entry.
    EXPECT_EQ(Get<BattlePassIapDescription>(12).snakeItem()->id, 4);
    EXPECT_NE(dynamic_cast<BattlePassItem*>(pass.CreateItem().get()), nullptr);
}

TEST_F(BattlePassTest, BuyingThePremiumTrackGrantsThePremiumRewardsOfLowerLevels) {
    const auto& iap = Get<BattlePassIapDescription>(12);
    // The purchase pays out the levels below the one reached: none at level 1, and levels 1, 2 and
    // 3 at level 4.
    for (int32_t level : {1, 4}) {
        SCOPED_TRACE(level);
        LocalUserNode node;
        IdPoolInt32 uids(1);
        auto passNode = std::make_unique<BattlePassItemNode>();
        passNode->id = 10;
        passNode->level = level;
        // The pass node must be in the list before ApplyRewards runs, since its level decides
        // which premium rewards are owed.
        LocalUserNodeExtensions::AddItem(node, std::move(passNode));
        const std::vector<ItemNode*> added = iap.ApplyRewards(node, uids);
        const auto* unlock = &Get<BattlePassUnlockItemDescription>(11);
        EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(node, *unlock), 1);
        const auto& coins = Get<ItemDescription>(1);
        const auto& gems = Get<ItemDescription>(2);
        const auto& hat = Get<ItemDescription>(3);
        if (level == 1) {
            // Coins, skin, unlock item: nothing of the levels.
            EXPECT_EQ(added.size(), 3u);
            EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(node, gems), 0);
            EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(node, coins), 100);
        } else {
            // Levels 1 to 3: gems 1 + 2, the hat; the gem stack node is listed once.
            EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(node, gems), 3);
            EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(node, hat), 1);
            // Still the purchase's own 100. Level 1's 10 free coins are not granted here, and
            // level 4's 5 premium coins are left out because that level is not below the current
            // one.
            EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(node, coins), 100);
            // Coins, skin and unlock item as before, plus one gem stack and the hat.
            EXPECT_EQ(added.size(), 5u);
        }
    }
}

TEST_F(BattlePassTest, CurrentOrFutureFollowsThePassWindow) {
    BattlePassItemDescription pass;
    pass.id = 77;
    BattlePassComponentDescription component;
    component.battlePass = &pass;
    EXPECT_FALSE(component.IsCurrentOrFuture(DateTime::UtcNow()));
    EXPECT_FALSE(component.isCurrent());
    // The provider is static and its lambda refers to the local pass, so it has to be cleared
    // before this test returns. The pass still has no time window, yet isCurrent turns true: it
    // follows the provider alone.
    BattlePassComponentDescription::SetCurrentBattlePassProvider([&pass] { return &pass; });
    EXPECT_TRUE(component.isCurrent());
    BattlePassComponentDescription::SetCurrentBattlePassProvider(nullptr);
}

TEST_F(BattlePassTest, ValidatorReportsUnsetForeignAndDuplicatePreviews) {
    const auto& pass = Get<BattlePassItemDescription>(10);
    const auto* hat = &Get<ItemDescription>(3);
    const auto* skin = &Get<ItemDescription>(4);
    DynamicBattlePassInfoComponentDescription info;
    using Type = BattlePassRewardPreviewDisplayType;
    // The hat is a premium reward of level 2, so it belongs to the pass; the sprite entry carries
    // no description to look up.
    info.battlePassRewardPreviewItems = {{Type::ItemDescription, hat, ""}, {Type::Sprite, nullptr, "Sprites/A"}};
    EXPECT_TRUE(BattlePassValidator::Validate(info).empty());  // no pass set
    BattlePassValidator::battlePassItemDescription = &pass;
    EXPECT_TRUE(BattlePassValidator::Validate(info).empty());
    // The skin comes with the purchase but is in no level's rewards, so the validator treats it as
    // foreign to the pass.
    info.battlePassRewardPreviewItems.push_back({Type::ItemDescription, skin, ""});
    info.battlePassRewardPreviewItems.push_back({Type::Sprite, nullptr, "Sprites/A"});
    info.battlePassRewardPreviewItems.push_back({Type::ItemDescription, hat, ""});
    info.battlePassRewardPreviewItems.push_back({Type::Sprite, nullptr, ""});
    const std::vector<std::string> messages = BattlePassValidator::Validate(info);
    // Cleared before the comparison, so the static pointer never outlives the database it points
    // into.
    BattlePassValidator::battlePassItemDescription = nullptr;
    // The general message comes first, then the entries in list order: skin at index 2, repeated
    // sprite at 3, repeated hat at 4. The first hat and sprite, at 0 and 1, are not reported. The
    // trailing space in the last message is part of the expected text.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Not all preview items are have values, check they are all set",
                                        "Reward not in pass 4 Viper", "Season1 (10) sprite at index 3 is a duplicate",
                                        "Season1 (10) Hat at index 4 "}));
}

TEST_F(BattlePassTest, WagerRewardsByRankWithMasteryForTheEquippedSkin) {
    const auto& wager = Get<WagerDescription>(20);
    LocalUserNode node;
    auto profile = std::make_unique<PlayerProfileItemNode>();
    // Mastery experience goes to the skin named here, which is why the reward below carries
    // description 4.
    profile->skinId = 4;
    // The item list is optional and starts unset, so it must be created before anything is pushed
    // into it.
    node.items.emplace();
    node.items->push_back(std::move(profile));
    auto first = wager.CreateRewards(node, 1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(dynamic_cast<const ResourceReward*>(first[0].get())->count, 50);
    auto* mastery = dynamic_cast<const SnakeMasteryReward*>(first[1].get());
    ASSERT_NE(mastery, nullptr);
    EXPECT_EQ(mastery->exp(), 30);
    EXPECT_EQ(mastery->snakeSkinItemDescription()->id, 4);
    // Rank 7 has no entry of its own and takes the one for rank 3, the highest threshold it has
    // passed.
    auto third = wager.CreateRewards(node, 7);
    ASSERT_EQ(third.size(), 1u);  // mastery experience 0: the rewards only
    EXPECT_EQ(dynamic_cast<const ResourceReward*>(third[0].get())->count, 20);
    EXPECT_EQ(wager.CreateRewards(node, 0).size(), 2u);  // below every threshold: the first entry

    VoucherItemDescription voucher;
    voucher.validDescriptions = {&Get<ItemDescription>(3)};
    EXPECT_TRUE(voucher.IsValidFor(&Get<ItemDescription>(3)));
    EXPECT_FALSE(voucher.IsValidFor(&Get<ItemDescription>(1)));
    EXPECT_FALSE(voucher.IsValidFor(nullptr));
}

}  // namespace
}  // namespace brenmoor

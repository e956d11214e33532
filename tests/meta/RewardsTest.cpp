// Reward descriptions and the rewards they draw: the chance test, uniform counts, weighted
// draws, merging, node forms, and grants to the local user and to a saved user record.
#include <gtest/gtest.h>

#include "EconomyTestDatabase.h"
#include "core/collections/IdPool.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/LocalUser.h"
#include "data/items/RewardNodes.h"
#include "data/items/Rewards.h"
#include "data/items/SnakeMastery.h"
#include "data/saves/ItemNodeExtensions.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/Random.h"

namespace brenmoor {
namespace {

using namespace test;
using engine::ScopedRandomSource;
using engine::ScriptedRandomSource;

TEST(EconomyRewards, TheChanceTestPassesAboveZeroWhenAtLeastTheDraw) {
    struct Case {
        float chance, draw;
        bool passes;
        bool draws;
    };
    // A chance of 0 or below fails without drawing, even where the draw would be 0. Above 0 the
    // draw may equal the chance: 0.5 passes at 0.5 and fails at 0.51.
    const Case cases[] = {
        {0.0f, 0.0f, false, false}, {0.5f, 0.0f, true, true}, {0.5f, 0.5f, true, true},
        {0.5f, 0.51f, false, true}, {1.0f, 1.0f, true, true}, {-1.0f, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.chance << " vs " << c.draw);
        ScriptedRandomSource script;
        script.PushValue(c.draw);
        // Declared after the script, so the script is still alive when the scope ends.
        ScopedRandomSource scope(script);
        EXPECT_EQ(RewardDescription::PassesChance(c.chance), c.passes);
        // The number of draws matters as much as the result: one draw too many would shift every
        // later value taken from the same source.
        EXPECT_EQ(script.DrawCount(), c.draws ? 1u : 0u);
    }
}

TEST(EconomyRewards, AWeightedDrawTakesTheFirstWeightAboveTheDraw) {
    struct Case {
        std::vector<int32_t> weights;
        int32_t draw;  // below the total, or -1 when nothing may be drawn
        int32_t index;
    };
    // The weights 2, 0, 3 have running totals 2, 2, 5. Draws 0 and 1 are below 2 and give index 0;
    // draws 2 to 4 are first below 5 and give index 2. The zero weight can never be hit. A zero
    // total, an empty list and a negative weight give -1 without a draw.
    const Case cases[] = {
        {{2, 0, 3}, 0, 0}, {{2, 0, 3}, 1, 0}, {{2, 0, 3}, 2, 2}, {{2, 0, 3}, 4, 2},
        {{0, 0}, -1, -1},  {{}, -1, -1},      {{3, -1}, -1, -1},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource script;
        if (c.draw >= 0) script.PushInt(c.draw);
        ScopedRandomSource scope(script);
        EXPECT_EQ(RewardDescription::DrawWeightedIndex(c.weights), c.index) << c.draw;
        EXPECT_EQ(script.Remaining(), 0u);
    }
}

TEST(EconomyRewards, RangeAndWeightedDescriptionsDrawTheirCountsAndItems) {
    EconomyTestDatabase db;
    LocalUser user;
    ScriptedRandomSource script;
    ScopedRandomSource scope(script);

    ResourceRangeRewardDescription range;
    range.resourceItemDescription = &db.Item(kCoinItem);
    range.min = 1;
    range.max = 4;
    // The first draw is the chance test, the second the count, so the values are pushed in that
    // order.
    script.PushValue(0.3f).PushInt(4);
    auto drawn = std::dynamic_pointer_cast<ResourceReward>(range.CreateReward(user));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->count, 4);
    EXPECT_EQ(script.Draws().back().max, 5.0);  // a draw below max + 1
    range.max = 1;
    script.PushValue(0.3f);
    EXPECT_EQ(range.CreateReward(user)->count, 1);  // min equal to max draws nothing

    WeightedResourceRangeRewardDescription weighted;
    weighted.min = 2;
    weighted.max = 2;
    weighted.resourceItemDescriptions = {&db.Item(kCoinItem), &db.Item(kGoldItem)};
    weighted.weights = {1, 3};
    // The count's range is 2 to 2 and draws nothing, so the integer picks the item. With weights 1
    // and 3, a draw of 1 is not below the first total, 1, but is below the second, 4, which gives
    // gold.
    script.PushValue(1.0f).PushInt(1);
    auto gold = weighted.CreateReward(user);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->itemDescription()->id, kGoldItem);
    EXPECT_EQ(gold->count, 2);

    // Broken weights give no reward and never reach past the item list.
    weighted.weights = {0, 0};
    script.PushValue(1.0f);
    EXPECT_EQ(weighted.CreateReward(user), nullptr);
    // Three weights for two items could pick index 2, which has no item, so the lists have to be
    // equally long. As with the zero weights, only the chance is drawn, which the Remaining check
    // confirms.
    weighted.weights = {1, 1, 1};
    script.PushValue(1.0f);
    EXPECT_EQ(weighted.CreateReward(user), nullptr);
    EXPECT_EQ(script.Remaining(), 0u);

    DummyRewardDescription dummy("Shown", 3);
    EXPECT_EQ(dummy.GetName(), "Shown");
    EXPECT_EQ(dummy.GetCount(), 3);
    // A draw of 0 passes any chance above zero, so the null result does not come from a failed
    // chance test.
    script.PushValue(0.0f);
    EXPECT_EQ(dummy.CreateReward(user), nullptr);
}

TEST(EconomyRewards, ARewardsListIsDeterministicWithoutRangesWhateverItsChances) {
    EconomyTestDatabase db;
    LocalUser user;
    RewardsDescription rewards;
    rewards.resourceRewards.emplace_back(&db.Item(kCoinItem), 5);
    rewards.resourceRewards.back().chance = 0.5f;
    EXPECT_TRUE(rewards.IsDeterministic());
    ScriptedRandomSource script;
    ScopedRandomSource scope(script);
    // 0.2 is within the chance of 0.5 and 0.9 is not, so the first walk gives one reward and the
    // second none. IsDeterministic was still true, because it looks at ranges and not at chances.
    script.PushValues({0.2f, 0.9f});
    EXPECT_EQ(rewards.CreateRewards(user).size(), 1u);
    EXPECT_TRUE(rewards.CreateRewards(user).empty());  // each walk draws anew

    ResourceRangeRewardDescription range;
    range.resourceItemDescription = &db.Item(kGoldItem);
    rewards.resourceRangeRewards.push_back(range);
    EXPECT_FALSE(rewards.IsDeterministic());
    EXPECT_EQ(rewards.count(), 2);
    // Addresses are compared, so first(), rewards() and the find methods must point at the entries
    // in the lists themselves and not at copies. Plain rewards come before ranges.
    EXPECT_EQ(rewards.first(), &rewards.resourceRewards[0]);
    EXPECT_EQ(rewards.rewards()[1], &rewards.resourceRangeRewards[0]);
    EXPECT_EQ(rewards.FindResourceRangeReward(kGoldItem), &rewards.resourceRangeRewards[0]);
    // Gold is present only as a range, and each find method searches its own kind.
    EXPECT_EQ(rewards.FindResourceReward(kGoldItem), nullptr);
}

TEST(EconomyRewards, TryAddMergesOnlyTheSameItemIntoTheSameOrADerivedClass) {
    EconomyTestDatabase db;
    const ItemDescription& coins = db.Item(kCoinItem);
    const auto* skin = &db.Get<SnakeSkinItemDescription>(kSkin);
    ResourceReward plain(&coins, 3);
    EXPECT_TRUE(plain.TryAdd(ResourceReward(&coins, 4)));
    EXPECT_EQ(plain.count, 7);
    EXPECT_FALSE(plain.TryAdd(ResourceReward(&db.Item(kGoldItem), 1)));
    EXPECT_FALSE(plain.TryAdd(PremiumResourceReward(&coins, 1)));  // not the reverse
    EXPECT_FALSE(plain.TryAdd(SnakeMasteryReward(skin, 1)));
    // 3 + 4, unchanged by the three refusals: an add that returns false leaves the count alone.
    EXPECT_EQ(plain.count, 7);
    PremiumResourceReward premium(&coins, 1);
    EXPECT_TRUE(premium.TryAdd(ResourceReward(&coins, 2)));
    EXPECT_EQ(premium.count, 3);
    // Adding 5 would overflow a signed int, which is undefined behaviour in C++, so the sum has to
    // be limited before it is stored.
    ResourceReward huge(&coins, INT32_MAX - 1);
    EXPECT_TRUE(huge.TryAdd(ResourceReward(&coins, 5)));
    EXPECT_EQ(huge.count, INT32_MAX);  // saturates
}

TEST(EconomyRewards, RewardsReadAndWriteTheirNodes) {
    EconomyTestDatabase db;
    SnakeMasteryRewardNode masteryNode;
    masteryNode.count = 40;
    masteryNode.id = kSkin;
    // The class of the node decides the class of the reward. For mastery the id names the skin and
    // the count becomes the experience.
    std::shared_ptr<Reward> mastery = Reward::Create(masteryNode);
    ASSERT_NE(dynamic_cast<SnakeMasteryReward*>(mastery.get()), nullptr);
    EXPECT_EQ(mastery->name(), "MasteryPoints");
    EXPECT_EQ(static_cast<SnakeMasteryReward&>(*mastery).exp(), 40);
    EXPECT_EQ(static_cast<SnakeMasteryReward&>(*mastery).snakeSkinItemDescription()->id, kSkin);

    ResourceRewardNode resourceNode;
    resourceNode.count = 9;
    resourceNode.id = kCoinItem;
    std::shared_ptr<Reward> resource = Reward::Create(resourceNode);
    ASSERT_NE(dynamic_cast<ResourceReward*>(resource.get()), nullptr);
    EXPECT_EQ(resource->name(), "Coins");
    // The result has to stay in a variable because back points into it. The cast checks that the
    // node's class survives the round trip as well as its values.
    auto written = resource->WriteSaveData();
    auto* back = dynamic_cast<ResourceRewardNode*>(written.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->count, 9);
    EXPECT_EQ(back->id, kCoinItem);
    EXPECT_NE(dynamic_cast<SnakeMasteryRewardNode*>(mastery->WriteSaveData().get()), nullptr);
}

TEST(EconomyRewards, CreateItemsMakesOneStackOrSeparateItems) {
    EconomyTestDatabase db;
    // Coins stack, so 5 of them become one item with a count of 5, while the hat becomes five
    // items. None has an owner until a user takes it.
    const auto stacked = ResourceReward(&db.Item(kCoinItem), 5).CreateItems();
    ASSERT_EQ(stacked.size(), 1u);
    EXPECT_EQ(stacked[0]->GetCount(), 5);
    EXPECT_EQ(stacked[0]->owner, nullptr);
    EXPECT_EQ(ResourceReward(&db.Item(kCardHat), 5).CreateItems().size(), 5u);
}

TEST(EconomyRewards, RewardsApplyToTheUserAndToASavedRecord) {
    EconomyTestDatabase db;
    const auto* skin = &db.Get<SnakeSkinItemDescription>(kSkin);
    LocalUser user;
    user.AddItem(db.Item(kGoldItem), 995);
    // 995 + 20 would be 1015, so 15 are lost at the stack's maximum, yet the changed item is still
    // reported.
    EXPECT_EQ(ResourceReward(&db.Item(kGoldItem), 20).Apply(user).size(), 1u);
    EXPECT_EQ(user.GetItemCount(db.Item(kGoldItem), false), 1000);  // the stack's maximum

    // Mastery for a skin the user does not own is ignored.
    EXPECT_TRUE(SnakeMasteryReward(skin, 50).Apply(user).empty());
    EXPECT_FALSE(user.HasItem(kSkin));
    user.AddItem(*skin, 1);
    auto* mastery = user.FindItem(kSkin)->FindComponent<SnakeMasteryComponent>();
    ASSERT_NE(mastery, nullptr);
    SnakeMasteryReward(skin, 50).Apply(user);
    EXPECT_EQ(mastery->exp, 50);
    // 50 + 1000 would be 1050; the component stays at 600.
    SnakeMasteryReward(skin, 1000).Apply(user);
    EXPECT_EQ(mastery->exp, 600);  // capped at the ladder's total

    // The same rewards applied to a saved record. It is changed through nodes, and the id pool is
    // passed along for items that have to be added.
    LocalUserNode record;
    IdPoolInt32 uids(0);
    EXPECT_EQ(ResourceReward(&db.Item(kCoinItem), 3).Apply(record, uids).size(), 1u);
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(record, db.Item(kCoinItem)), 3);
    SnakeMasteryReward(skin, 10).Apply(record, uids);  // not owned there: nothing
    EXPECT_EQ(LocalUserNodeExtensions::FindItem(record, kSkin), nullptr);
    LocalUserNodeExtensions::AddItem(record, *skin, uids, 1);
    // The skin has just been added to the record, so now the mastery counts, and 700 is cut to the
    // same 600 as for the live user.
    SnakeMasteryReward(skin, 700).Apply(record, uids);
    ItemNode* skinNode = LocalUserNodeExtensions::FindItem(record, kSkin);
    auto* masteryNode = ItemNodeExtensions::FindComponent<SnakeMasteryComponentNode>(*skinNode);
    ASSERT_NE(masteryNode, nullptr);
    EXPECT_EQ(masteryNode->exp, 600);
    EXPECT_EQ(masteryNode->id, 4);
}

}  // namespace
}  // namespace brenmoor

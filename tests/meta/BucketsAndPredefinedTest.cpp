// The bucket deck (drawn without replacement, refilled when empty or after its draw count) and
// the predefined list (guaranteed entries first).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/items/BucketRewards.h"
#include "data/items/LocalUser.h"
#include "data/items/PredefinedRewards.h"
#include "engine/Random.h"
#include "meta/MatchEndTestDatabase.h"

namespace brenmoor {
namespace {

using namespace test;

class BucketsTest : public ::testing::Test {
protected:
    BucketRewardsItem& Bucket() { return *dynamic_cast<BucketRewardsItem*>(user.FindOrCreateItem(db.Item(kBucket))); }
    PredefinedRewardsItem& Predefined() {
        return *dynamic_cast<PredefinedRewardsItem*>(user.FindOrCreateItem(db.Item(kPredefined)));
    }
    MatchEndTestDatabase db;
    LocalUser user;
};

// Entries A (id 1, weight 2) and B (id 2, weight 1). Each scripted integer must fall inside the
// draw's range, so the script also checks the total weight left at each draw.
TEST_F(BucketsTest, TheDeckIsDrawnWithoutReplacementAndRefilled) {
    struct Row {
        int32_t resetCount;
        std::vector<int32_t> draws;
        std::string picked;
    };
    const std::vector<Row> rows = {
        // After A, A only B is left (total 1); after A, A, B the deck is refilled (total 3).
        {3, {0, 1, 0, 2}, "AABB"},
        // A reset count of 0 refills before every draw, so A can be drawn any number of times.
        {0, {0, 1, 0, 0}, "AAAA"},
        // A deck used up before its reset count is refilled too.
        {10, {0, 0, 0, 2}, "AABB"},
    };
    for (const Row& row : rows) {
        const_cast<BucketRewardsItemDescription&>(db.Get<BucketRewardsItemDescription>(kBucket)).resetCount =
            row.resetCount;
        BucketRewardsItem& bucket = Bucket();
        bucket.Reset();
        engine::ScriptedRandomSource script;
        for (int32_t d : row.draws) script.PushInt(d);
        engine::ScopedRandomSource scope(script);
        std::string picked;
        for (size_t i = 0; i < row.draws.size(); ++i) {
            const BucketRewardsEntryDescription* entry = bucket.PickNextRewardsEntry();
            ASSERT_NE(entry, nullptr);
            picked += entry->id == 1 ? "A" : "B";
        }
        EXPECT_EQ(picked, row.picked) << "reset count " << row.resetCount;
    }
}

TEST_F(BucketsTest, ReportedDrawsAreCountedUpToTheWeightAndSaved) {
    BucketRewardsItem& bucket = Bucket();
    bucket.LootRewardsEntry(1);
    bucket.LootRewardsEntry(1);
    EXPECT_EQ(bucket.GetRewardsEntryCountsLeft(), (std::vector<int32_t>{0, 1}));
    // A at its weight (and the deck not due for a refill): nothing changes.
    bucket.LootRewardsEntry(99);  // no such entry
    EXPECT_EQ(bucket.GetRewardsEntryCountsObtained(), (std::vector<int32_t>{2, 0}));
    ASSERT_EQ(bucket.GetRewardsEntriesLeft().size(), 1u);
    EXPECT_EQ(bucket.GetRewardsEntriesLeft()[0]->id, 2);

    std::unique_ptr<ItemNode> node = bucket.WriteItemNode();
    BucketRewardsItem copy(&db.Item(kBucket));
    copy.ReadSaveData(*node);
    EXPECT_EQ(copy.GetRewardsEntryCountsObtained(), (std::vector<int32_t>{2, 0}));
    // B drawn: the deck is empty and the next report refills it first.
    copy.LootRewardsEntry(2);
    EXPECT_TRUE(copy.ShouldReset());
    copy.LootRewardsEntry(1);
    EXPECT_EQ(copy.GetRewardsEntryCountsObtained(), (std::vector<int32_t>{1, 0}));
}

TEST_F(BucketsTest, PredefinedEntriesComeGuaranteedFirst) {
    struct Row {
        int32_t rewardedCount;
        int guaranteedCoins;  // the count of the picked guaranteed entry, 0 for none
        int nextCoins;        // the count of the picked ordinary entry, 0 for none
        int remainingBefore;
    };
    // 2 guaranteed entries (1 and 2 coins), 3 ordinary ones (3, 4 and 5 coins).
    const std::vector<Row> rows = {
        {0, 1, 0, 5},   // a guaranteed entry; no ordinary one before they are used up
        {1, 2, 3, 4},   // the second guaranteed one, then (count 2) the first ordinary one
        {2, 0, 3, 3},   // guaranteed used up: the first ordinary entry
        {4, 0, 5, 1},   // the last ordinary entry
        {5, 0, 0, 0},   // used up
        {7, 0, 0, -2},  // registered past the total
        {-1, 0, 0, 6},  // a negative count picks nothing
    };
    for (const Row& row : rows) {
        PredefinedRewardsItem& item = Predefined();
        item.rewardedCount = row.rewardedCount;
        EXPECT_EQ(item.entriesRemaining(), row.remainingBefore) << row.rewardedCount;
        const RewardsDescription* guaranteed = item.PickNextGuaranteedReward();
        EXPECT_EQ(guaranteed ? guaranteed->resourceRewards.at(0).count : 0, row.guaranteedCoins) << row.rewardedCount;
        const RewardsDescription* next = item.PickNextReward();
        EXPECT_EQ(next ? next->resourceRewards.at(0).count : 0, row.nextCoins) << row.rewardedCount;
        EXPECT_EQ(item.rewardedCount, row.rewardedCount + (guaranteed ? 1 : 0) + (next ? 1 : 0));
    }
    PredefinedRewardsItem& item = Predefined();
    item.rewardedCount = 4;
    EXPECT_FALSE(item.IsEmpty());
    item.RegisterRewardedCount(1);
    EXPECT_TRUE(item.IsEmpty());
    item.RegisterRewardedCount(INT32_MAX);
    EXPECT_EQ(item.rewardedCount, INT32_MAX);  // saturates
}

}  // namespace
}  // namespace brenmoor

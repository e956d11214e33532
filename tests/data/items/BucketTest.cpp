/*
 * Checks a bucket item that draws weighted entries without repetition, its saved form, and a plain
 * bucket that hands out values in turn. Drawn entries are recorded in the item; once their number
 * reaches the description's resetCount, the next draw clears the record before it picks.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/items/Bucket.h"
#include "engine/Random.h"
#include "support/SaveTestDatabase.h"

namespace brenmoor {

BRENMOOR_DESCRIBE_HERE(TestTaskEntryDescription)
BRENMOOR_DESCRIBE_HERE(TestTaskBucketDescription)

namespace {

using namespace test;

// CreateItemNode supplies the node type that WriteItemNode returns, and the public
// using-declaration lets the tests call WriteItemNode directly.
class TestTaskBucketItem : public BucketItem<TestTaskEntryDescription> {
public:
    using BucketItem::BucketItem;
    using BucketItem::WriteItemNode;

protected:
    std::unique_ptr<BucketItemNode> CreateItemNode() const override { return std::make_unique<BucketItemNode>(); }
};

std::unique_ptr<TestTaskEntryDescription> Entry(int id, int weight) {
    auto e = std::make_unique<TestTaskEntryDescription>();
    e->taskId = id;
    e->weightValue = weight;
    return e;
}

// Ids follow position and start at 1, so weights {1, 1, 0} give entry 3 the weight 0. The fixture
// owns the entries and must outlive the buckets that point to its description.
struct BucketFixture {
    TestTaskBucketDescription description;
    explicit BucketFixture(std::initializer_list<int> weights, int resetCount) {
        int id = 1;
        for (int w : weights) description.entries.push_back(Entry(id++, w));
        description.resetCount = resetCount;
        description.id = 777;
    }
};

TEST(BucketItem, DrawsWithoutRepetitionUntilRefilled) {
    BucketFixture f({1, 1, 0}, 2);
    TestTaskBucketItem bucket(&f.description);
    std::set<int> firstCycle;
    for (int i = 0; i < 2; ++i) firstCycle.insert(bucket.PickNextEntry()->id());
    EXPECT_EQ(firstCycle, (std::set<int>{1, 2}));  // the weight-0 entry is never drawn
    EXPECT_TRUE(bucket.ShouldReset());
    EXPECT_EQ(bucket.GetEntryCountsObtained().at(f.description.entries[0].get()), 1);

    // The third draw refills first: afterwards exactly one entry is recorded.
    const TestTaskEntryDescription* third = bucket.PickNextEntry();
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third->id(), 3);
    EXPECT_EQ(bucket.entries.size(), 1u);
    for (const auto& [entry, left] : bucket.GetEntryCountsLeft()) EXPECT_EQ(left, entry == third ? 0 : 1);
}

TEST(BucketItem, RefilledBucketOffersEveryEntryAgain) {
    BucketFixture f({1, 1, 1}, 2);
    TestTaskBucketItem bucket(&f.description);
    bucket.PickEntry(1);
    bucket.PickEntry(2);
    EXPECT_EQ(bucket.GetEntriesLeft().size(), 1u);
    // Scripted weighted draw among all three after the refill: 2 picks the third entry.
    engine::ScriptedRandomSource scripted;
    // The weights sum to 3, so a draw is 0, 1 or 2 and each value belongs to one entry in order.
    // The recorded maximum of 3 proves the refill came first: with only entry 3 left it would be
    // 1.
    scripted.PushInt(2);
    engine::ScopedRandomSource use(scripted);
    EXPECT_EQ(bucket.PickNextEntry()->id(), 3);
    EXPECT_EQ(scripted.Draws().at(0).max, 3);
    bucket.Reset();
    for (const auto& [entry, left] : bucket.GetEntryCountsLeft()) EXPECT_EQ(left, 1);
    // A bucket with nothing drawable draws nothing.
    BucketFixture none({0, 0}, 5);
    TestTaskBucketItem empty(&none.description);
    EXPECT_EQ(empty.PickNextEntry(), nullptr);
}

TEST(BucketItem, SaveFormListsTheDrawnEntries) {
    BucketFixture f({1, 1, 1}, 3);
    TestTaskBucketItem bucket(&f.description);
    bucket.PickEntry(1);
    bucket.PickEntry(3);
    std::unique_ptr<ItemNode> node = bucket.WriteItemNode();
    auto* bucketNode = dynamic_cast<BucketItemNode*>(node.get());
    ASSERT_NE(bucketNode, nullptr);
    ASSERT_EQ(bucketNode->entries->size(), 2u);
    const std::string text = bucketNode->ToJSONString();
    // A count of 1 is left out of the text, and reading the text back must restore it as 1.
    EXPECT_EQ(text.find("count"), std::string::npos);

    TestTaskBucketItem read(&f.description);
    read.ReadSaveData(*JsonNode::Create<BucketItemNode>(text));
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries.at(1).count, 1);
    EXPECT_EQ(read.entries.at(3).count, 1);
    EXPECT_EQ(read.GetEntriesLeft().size(), 1u);
}

TEST(Bucket, HandsOutInTurnAcrossWalks) {
    Bucket<int> bucket({10, 20, 30});
    std::vector<int> first;
    for (int v : bucket) {
        first.push_back(v);
        // The break skips the loop's own increment, yet 20 counts as handed out: the next walk
        // starts at 30, wraps round and still gives three values.
        if (first.size() == 2) break;
    }
    EXPECT_EQ(first, (std::vector<int>{10, 20}));
    std::vector<int> second;
    for (int v : bucket) second.push_back(v);
    EXPECT_EQ(second, (std::vector<int>{30, 10, 20}));
    Bucket<int> empty({});
    for (int v : empty) ADD_FAILURE() << v;
}

}  // namespace
}  // namespace brenmoor

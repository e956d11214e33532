/*
 * Checks a user's record of fulfilled store transactions: what was spent, which store ids are
 * already booked, and how the record answers questions about time, price and product. Tests fill
 * the record through the user's transaction item and then query either that item or a product
 * description that looks into it. A record holds a product id, a transaction id and a time but no
 * price, so the spending measures depend on the current product data. The last test sends the
 * record through its save node and JSON text into a second user.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/MetaItems.h"
#include "data/saves/JsonNode.h"
#include "meta/shop/ShopTestSupport.h"

namespace brenmoor::test {
namespace {

class IapTransactionHistoryTest : public ::testing::Test {
protected:
    // Declared before the user, so the product data is there first and goes away last.
    ShopTestDatabase db;
    BrenmoorLocalUser user;
    DateTime jan1 = DateTime(2026, 1, 1, DateTimeKind::Utc);
    IapTransactionItem& history() { return *user.iapTransactionItem(); }
};

struct MeasureCase {
    std::vector<int32_t> products;
    int count;
    float lifeTimeValue;
    float median;
};

// The median expected for five purchases fits the last three records: 4.99, 0.99 and 19.99 give
// 4.99, whereas all five would give 19.99. With two records it is the mean of both, so 4.99 and a
// vanished product give 2.495.
TEST_F(IapTransactionHistoryTest, SpendingMeasuresUseTodaysPriceTiers) {
    // 40001: 4.99, 40002: 0.99, 40003: 19.99; 99999 no longer exists and counts 0.
    const std::vector<MeasureCase> cases = {
        {{}, 0, 0.0f, 0.0f},
        {{40002}, 1, 0.99f, 0.99f},
        {{40002, 40001}, 2, 5.98f, 2.99f},
        {{40001, 40002, 40003}, 3, 25.97f, 4.99f},
        {{40003, 40003, 40001, 40002, 40003}, 5, 65.95f, 4.99f},
        {{40003, 40001, 40002, 40001}, 4, 30.96f, 4.99f},
        {{40001, 99999}, 2, 4.99f, 2.495f},
    };
    for (const MeasureCase& c : cases) {
        IapTransactionItem& record = history();
        // The cases share one user, so without clearing, the ids "0", "1" and so on would be
        // refused as duplicates from the second filled case on.
        record.fulfilledTransactions.clear();
        for (size_t i = 0; i < c.products.size(); ++i)
            ASSERT_TRUE(
                record.TryFulfillTransaction(c.products[i], std::to_string(i), jan1.AddHours(static_cast<double>(i))));
        EXPECT_EQ(record.GetFulfilledCount(), c.count);
        EXPECT_NEAR(record.GetLifeTimeValue(), c.lifeTimeValue, 1e-4f) << c.count;
        EXPECT_NEAR(record.GetMedianSpendLast3Days(), c.median, 1e-4f) << c.count;
    }
}

TEST_F(IapTransactionHistoryTest, TransactionsAreRecordedOncePerStoreId) {
    IapTransactionItem& record = history();
    EXPECT_TRUE(record.TryFulfillTransaction(kIap499, "A", jan1));
    // The store id alone decides; a later time does not make it a new transaction.
    EXPECT_FALSE(record.TryFulfillTransaction(kIap499, "A", jan1.AddDays(1)));
    EXPECT_EQ(record.GetFulfilledCount(), 1);
    EXPECT_TRUE(record.IsTransactionFulfilled("A"));
    EXPECT_FALSE(record.IsTransactionFulfilled("B"));
    record.FullfillTransaction(kIap099, "A", jan1);  // no check
    EXPECT_EQ(record.GetFulfilledCount(), 2);
}

TEST_F(IapTransactionHistoryTest, QueriesOverTheRecords) {
    IapTransactionItem& record = history();
    EXPECT_FALSE(record.GetTimeSinceFirstTransaction(jan1));
    EXPECT_FALSE(record.GetTimeSinceLastTransaction(jan1));
    record.TryFulfillTransaction(kIap499, "a", jan1);
    // Asking for more records than exist returns those there are.
    EXPECT_EQ(record.GetLatestTransactions(3).size(), 1u);
    record.TryFulfillTransaction(kIap099, "b", jan1.AddDays(1));
    record.TryFulfillTransaction(kIap499, "c", jan1.AddDays(2));
    const auto latest = record.GetLatestTransactions(2);
    ASSERT_EQ(latest.size(), 2u);
    // The latest records come oldest first.
    EXPECT_EQ(latest[0].transactionId, "b");
    EXPECT_EQ(latest[1].transactionId, "c");
    EXPECT_TRUE(record.GetLatestTransactions(0).empty());
    EXPECT_EQ(record.GetTransactionsWithinPeriod(jan1, jan1.AddDays(2)).size(), 2u);  // end excluded
    // The price point 499 matches the two purchases of the 4.99 product, "a" and "c".
    EXPECT_EQ(record.GetPricePointTransactions(499).size(), 2u);
    // The lower bound is inclusive: "c" was bought at exactly this time, and one second later it
    // no longer counts.
    EXPECT_TRUE(record.HasIapSince(kIap499, jan1.AddDays(2)));
    EXPECT_FALSE(record.HasIapSince(kIap499, jan1.AddDays(2).AddSeconds(1)));
    const DateTime now = jan1.AddDays(5);
    EXPECT_EQ(record.GetTimeSinceFirstTransaction(now)->Days(), 5);
    EXPECT_EQ(record.GetTimeSinceLastTransaction(now)->Days(), 3);
    // Three records exist, so 3 is out of range and gives an empty result.
    EXPECT_FALSE(record.GetTimeSinceTransaction(now, 3));
    // A time of 0 counts as not set and gives no span, rather than one reaching back to 1970.
    record.fulfilledTransactions[0].time = 0;
    EXPECT_FALSE(record.GetTimeSinceFirstTransaction(now));
    // A saved time far in the future or past (a damaged record) saturates.
    record.fulfilledTransactions[0].time = 1'766'000'000'000'002;
    EXPECT_EQ(record.GetTimeSinceFirstTransaction(now), TimeSpan::MinValue());
    record.fulfilledTransactions[0].time = INT64_MAX;
    EXPECT_EQ(record.GetTimeSinceFirstTransaction(now), TimeSpan::MinValue());
    // The past side saturates the other way: now minus a hugely negative time would overflow
    // upwards, so the result is the largest span.
    record.fulfilledTransactions[0].time = INT64_MIN;
    EXPECT_EQ(record.GetTimeSinceFirstTransaction(now), TimeSpan::MaxValue());
}

TEST_F(IapTransactionHistoryTest, ProductIsPurchasedFromItsSinceDateOn) {
    const auto& product = db.Get<IapDescription>(kIap499);
    EXPECT_FALSE(product.IsPurchased(user, jan1));  // no history item yet
    history().TryFulfillTransaction(kIap499, "x", jan1);
    // A purchase at exactly the since date counts; the next check moves that date one second on
    // and loses it.
    EXPECT_TRUE(product.IsPurchased(user, jan1));
    EXPECT_FALSE(product.IsPurchased(user, jan1.AddSeconds(1)));
    EXPECT_FALSE(db.Get<IapDescription>(kIap099).IsPurchased(user, jan1));
}

TEST_F(IapTransactionHistoryTest, SaveNodeRoundTripAndMissingArray) {
    history().TryFulfillTransaction(kIap499, "tx-1", jan1);
    std::unique_ptr<ItemNode> node = history().WriteItemNode();
    const std::string text = node->ToJSONString();
    EXPECT_NE(text.find(R"("fulfilledTransactions":[{)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("transactionId":"tx-1")"), std::string::npos) << text;

    BrenmoorLocalUser other;
    IapTransactionItem& copy = *other.iapTransactionItem();
    // The text is parsed afresh and read into another user's item, so nothing can pass between the
    // two except through the JSON.
    copy.ReadSaveData(*JsonNode::Create<IapTransactionItemNode>(text));
    ASSERT_EQ(copy.GetFulfilledCount(), 1);
    EXPECT_EQ(copy.fulfilledTransactions[0].iapId, kIap499);
    EXPECT_EQ(copy.fulfilledTransactions[0].time, jan1.ToUnixMilliseconds());
    // A node without the array empties the record read just before instead of leaving it in place.
    copy.ReadSaveData(*JsonNode::Create<IapTransactionItemNode>(R"({"id":10103,"uid":1})"));
    EXPECT_EQ(copy.GetFulfilledCount(), 0);
}

}  // namespace
}  // namespace brenmoor::test

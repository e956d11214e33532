#include "core/collections/Cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brenmoor {
namespace {

// A cache whose retrievals are answered by the test, on a clock the test moves.
class TestCache : public Cache<std::string, std::shared_ptr<const std::string>> {
public:
    TestCache() : Cache(TimeSpan::FromSeconds(60)) {}

    std::vector<CollectionPtr> pending;  // retrievals started, in order
    std::vector<std::string> removed;    // keys passed to OnItemRemoved
    bool answerAtOnce = false;
    DateTime now = DateTime(DateTime::UnixEpochTicks, DateTimeKind::Local);

    void Answer(std::size_t retrieval, const std::string& text, bool store = true) {
        ResolveRequest(pending.at(retrieval), std::make_shared<const std::string>(text), store);
    }
    void Fail(std::size_t retrieval) { ResolveRequest(pending.at(retrieval), nullptr, false); }
    bool IsPending(const std::string& key) const { return GetRequest(key) != nullptr; }
    bool IsStored(const std::string& key) const { return items.count(key) != 0; }
    void Advance(TimeSpan span) { now = now + span; }

protected:
    bool RetrieveData(const CollectionPtr& collection) override {
        pending.push_back(collection);
        if (answerAtOnce) {
            ResolveRequest(collection, std::make_shared<const std::string>("now:" + collection->key()), true);
            return true;
        }
        return false;
    }
    void OnItemRemoved(const std::string& key, const CacheData<std::shared_ptr<const std::string>>&) override {
        removed.push_back(key);
    }
    DateTime GetLocalNow() const override { return now; }
};

using Data = std::shared_ptr<const std::string>;

TEST(CacheTest, ConcurrentRequestsForOneKeyMergeIntoOneRetrieval) {
    TestCache cache;
    std::vector<std::string> answers;
    auto first = cache.Get("u1", [&](const Data& d) { answers.push_back("first:" + *d); });
    auto second = cache.Get("u1", [&](const Data& d) { answers.push_back("second:" + *d); });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->key(), "u1");
    EXPECT_EQ(cache.pending.size(), 1u);
    EXPECT_TRUE(answers.empty());

    cache.Answer(0, "alice");
    EXPECT_EQ(answers, (std::vector<std::string>{"first:alice", "second:alice"}));
    EXPECT_FALSE(cache.IsPending("u1"));

    // Stored: answered at once, no handle, no new retrieval.
    auto third = cache.Get("u1", [&](const Data& d) { answers.push_back("third:" + *d); });
    EXPECT_EQ(third, nullptr);
    EXPECT_EQ(answers.back(), "third:alice");
    EXPECT_EQ(cache.pending.size(), 1u);
}

TEST(CacheTest, EntriesExpireAtTheirExpirationTime) {
    TestCache cache;
    cache.Store("u1", std::make_shared<const std::string>("alice"));
    cache.Advance(TimeSpan::FromSeconds(59));
    int answered = 0;
    cache.Get("u1", [&](const Data&) { ++answered; });
    EXPECT_EQ(answered, 1);
    cache.Advance(TimeSpan::FromSeconds(1));  // exactly the expiration time: expired
    auto handle = cache.Get("u1", [&](const Data&) { ++answered; });
    EXPECT_NE(handle, nullptr);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(cache.removed, (std::vector<std::string>{"u1"}));
    EXPECT_EQ(cache.pending.size(), 1u);
}

TEST(CacheTest, CancelledCallerIsSkippedButTheDataIsStored) {
    TestCache cache;
    std::vector<std::string> answers;
    auto cancelled = cache.Get("u1", [&](const Data&) { answers.push_back("cancelled"); });
    cache.Get("u1", [&](const Data&) { answers.push_back("kept"); });
    cancelled->Cancel();
    cache.Answer(0, "alice");
    EXPECT_EQ(answers, (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(cache.IsStored("u1"));
}

TEST(CacheTest, EmptyCallbackStillStartsTheRetrieval) {
    TestCache cache;
    EXPECT_NE(cache.Get("u1", nullptr), nullptr);
    EXPECT_EQ(cache.pending.size(), 1u);
    cache.Answer(0, "alice");
    EXPECT_TRUE(cache.IsStored("u1"));
    EXPECT_EQ(cache.Get("u1", nullptr), nullptr);
    EXPECT_EQ(cache.pending.size(), 1u);
}

TEST(CacheTest, RetrievalAnsweredInsideRetrieveDataIsNeverPending) {
    TestCache cache;
    cache.answerAtOnce = true;
    std::string answer;
    EXPECT_EQ(cache.Get("u1", [&](const Data& d) { answer = *d; }), nullptr);
    EXPECT_EQ(answer, "now:u1");
    EXPECT_FALSE(cache.IsPending("u1"));
    EXPECT_TRUE(cache.IsStored("u1"));
}

TEST(CacheTest, FailedRetrievalAnswersEmptyAndStoresNothing) {
    TestCache cache;
    int calls = 0;
    bool gotEmpty = false;
    // A caller that asks again from its callback starts a new retrieval.
    cache.Get("u1", [&](const Data& d) {
        ++calls;
        gotEmpty = d == nullptr;
        cache.Get("u1", nullptr);
    });
    cache.Fail(0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gotEmpty);
    EXPECT_FALSE(cache.IsStored("u1"));
    EXPECT_EQ(cache.pending.size(), 2u);
    EXPECT_TRUE(cache.IsPending("u1"));
}

TEST(CacheTest, StoreReplacesAndRestartsTheLifetime) {
    TestCache cache;
    cache.Store("u1", std::make_shared<const std::string>("old"));
    cache.Advance(TimeSpan::FromSeconds(50));
    cache.Store("u1", std::make_shared<const std::string>("new"));
    cache.Advance(TimeSpan::FromSeconds(50));
    std::string answer;
    cache.Get("u1", [&](const Data& d) { answer = *d; });
    EXPECT_EQ(answer, "new");
    EXPECT_TRUE(cache.removed.empty());
}

TEST(CacheTest, TrimClearAndClearExpired) {
    TestCache cache;
    cache.ClearExpiredData();
    cache.Clear();
    cache.Trim([](const std::string&, const CacheData<Data>&) { return true; });
    EXPECT_TRUE(cache.removed.empty());

    cache.Store("a", std::make_shared<const std::string>("1"));
    cache.Advance(TimeSpan::FromSeconds(30));
    cache.Store("b", std::make_shared<const std::string>("2"));
    cache.Store("c", std::make_shared<const std::string>("3"));
    cache.Trim([](const std::string&, const CacheData<Data>&) { return false; });
    EXPECT_TRUE(cache.removed.empty());
    cache.Trim([](const std::string& key, const CacheData<Data>&) { return key == "c"; });
    EXPECT_EQ(cache.removed, (std::vector<std::string>{"c"}));

    cache.Advance(TimeSpan::FromSeconds(30));  // "a" expires now, "b" does not
    cache.ClearExpiredData();
    EXPECT_EQ(cache.removed, (std::vector<std::string>{"c", "a"}));
    EXPECT_TRUE(cache.IsStored("b"));

    cache.Clear();
    EXPECT_EQ(cache.removed.size(), 3u);
    EXPECT_FALSE(cache.IsStored("b"));
}

TEST(CacheTest, RetrievalUnderWayAtClearStillAnswersAndStores) {
    TestCache cache;
    std::vector<std::string> answers;
    cache.Get("u1", [&](const Data& d) { answers.push_back("old:" + *d); });
    cache.Clear();
    EXPECT_FALSE(cache.IsPending("u1"));
    // A new request after the clear starts its own retrieval...
    cache.Get("u1", [&](const Data& d) { answers.push_back("new:" + *d); });
    ASSERT_EQ(cache.pending.size(), 2u);
    // ...which the old one's answer does not forget.
    cache.Answer(0, "alice");
    EXPECT_EQ(answers, (std::vector<std::string>{"old:alice"}));
    EXPECT_TRUE(cache.IsStored("u1"));
    EXPECT_TRUE(cache.IsPending("u1"));
    cache.Answer(1, "bob");
    EXPECT_EQ(answers, (std::vector<std::string>{"old:alice", "new:bob"}));
}

}  // namespace
}  // namespace brenmoor

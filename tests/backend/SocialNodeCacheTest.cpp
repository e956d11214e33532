/*
 * Drives the profile cache against a fake user service, which a test answers by hand, and a clock
 * which it moves by hand. A lookup enters the cache through the fixture, a stepped frame lets the
 * waiting ids leave as one service call, and the fake keeps that call's callback until the test
 * answers it. The outcome lands in a map of answers by id. The order is therefore lookup, frames,
 * answer: answering a call that was not made throws. A null handle from a lookup means that the
 * cache has already answered it.
 */
#include "backend/SocialNodeCache.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IUserService.h"
#include "core/app/CoroutineManager.h"
#include "support/EngineTestSupport.h"

using namespace brenmoor;

namespace {

class FakeRequest final : public IRequest {
public:
    // Only sets a flag. The recorded callback stays callable, so a test can still deliver an
    // answer after the cancel.
    bool Cancel() override {
        cancelled = true;
        return true;
    }
    void RemoveCallback() override {}
    bool cancelled = false;
};

// Records each GetBasicSocials call; the test answers it.
class FakeUserService final : public IUserService {
public:
    // The request is shared with the caller, so its flag can still be read once the cache has let
    // go of it.
    struct Call {
        std::vector<std::string> userIds;
        std::function<void(SocialProfilesResultNode*)> callback;
        std::shared_ptr<FakeRequest> request;
    };
    const std::string& registeredName() const override { return name; }
    const std::string& baseUrl() const override { return name; }
    void GetOrCreateUser(const std::string&, UserCallback) override {}
    std::shared_ptr<IRequest> GetBasicSocials(const std::vector<std::string>& userIds,
                                              std::function<void(SocialProfilesResultNode*)> callback) override {
        calls.push_back({userIds, std::move(callback), std::make_shared<FakeRequest>()});
        return calls.back().request;
    }
    // Answers call `index` with profiles of the given ids (none: no list at all).
    void Answer(std::size_t index, const std::vector<std::string>& ids, bool withList = true,
                const char* error = nullptr) {
        // Lives on this stack frame while the callback gets a bare pointer, so whatever the cache
        // wants to keep must be taken out during the callback.
        SocialProfilesResultNode result;
        if (error) result.error = error;
        if (withList) {
            result.basicSocials.emplace();
            for (const auto& id : ids) {
                auto node = std::make_unique<BasicSocialNode>();
                node->userId = id;
                node->name = "name-" + id;
                result.basicSocials->push_back(std::move(node));
            }
        }
        calls.at(index).callback(&result);
    }
    std::vector<Call> calls;
    std::string name = "User";
};

class SocialNodeCacheTest : public engine::testing::EngineTest {
protected:
    SocialNodeCacheTest() {
        // Comes before the cache is built. The cache reads time through the lambda, so changing
        // `now` ages its entries without any waiting.
        CoroutineManager::ClearDestroyed();
        cache = std::make_unique<SocialNodeCache>(&service, 60.0f, [this] { return now; });
    }
    ~SocialNodeCacheTest() override {
        // Destroyed here, while the service, the clock and the answers still exist. The pointer is
        // null when a test has already reset the cache.
        if (cache) cache->Destroy();
    }
    void Frame() { engine.Step(1.0f / 30.0f); }
    // Looks `id` up; the answers are written to `answers[id]` ("missing" for none).
    SocialNodeCache::RequestHandle Lookup(const std::string& id) {
        // The id is captured by value because the callback can run long after this returns. For a
        // cached profile it runs before Get returns.
        return cache->Get(id, [this, id](const SocialNodeCache::Profile& profile) {
            answers[id].push_back(profile ? *profile->name : std::string("missing"));
        });
    }

    // Declared before the cache, which points to it, so that it is destroyed after the cache.
    FakeUserService service;
    std::int64_t now = 1'000'000;
    std::unique_ptr<SocialNodeCache> cache;
    std::map<std::string, std::vector<std::string>> answers;
};

TEST_F(SocialNodeCacheTest, LookupsOfOneFrameCostOneCallInRequestOrderAndPendingIdsMerge) {
    Lookup("c");
    Lookup("a");
    Lookup("b");
    Lookup("a");  // merged with the pending lookup
    EXPECT_TRUE(service.calls.empty());
    // Two steps give the batch time to leave without the test depending on which of them sends it.
    Frame();
    Frame();
    ASSERT_EQ(service.calls.size(), 1u);
    EXPECT_EQ(service.calls[0].userIds, (std::vector<std::string>{"c", "a", "b"}));

    Lookup("a");  // still pending: no new call
    Lookup("d");
    Frame();
    Frame();
    ASSERT_EQ(service.calls.size(), 2u);
    EXPECT_EQ(service.calls[1].userIds, (std::vector<std::string>{"d"}));

    // The order differs from the one asked for, so answers must be matched by id. "a" was looked
    // up three times, the last after the call had left, and gets three answers.
    service.Answer(0, {"a", "b", "c"});
    EXPECT_EQ(answers["a"], (std::vector<std::string>{"name-a", "name-a", "name-a"}));
    EXPECT_EQ(answers["b"], (std::vector<std::string>{"name-b"}));
    EXPECT_EQ(answers["c"], (std::vector<std::string>{"name-c"}));

    // Cached: answered at once, no call.
    EXPECT_EQ(Lookup("b"), nullptr);
    EXPECT_EQ(answers["b"].size(), 2u);
    Frame();
    EXPECT_EQ(service.calls.size(), 2u);
}

// Ids an answer does not resolve stay pending: their callers are not called, and a later
// lookup of one joins it (no new call) and is answered with it.
TEST_F(SocialNodeCacheTest, IdsTheAnswerDoesNotResolveStayPending) {
    struct Case {
        const char* name;
        std::vector<std::string> answered;
        bool withList;
        const char* error;
        std::map<std::string, std::string> expected;  // empty text: still waiting
    };
    // In the last case "z" was never asked for and "y" comes twice: the caller of "y" is called
    // once and "x" goes on waiting.
    const std::vector<Case> cases = {
        {"one id left out", {"x"}, true, nullptr, {{"x", "name-x"}, {"y", ""}}},
        {"no profile list", {}, false, nullptr, {{"x", ""}, {"y", ""}}},
        {"error answer", {"x", "y"}, true, "ServerError", {{"x", ""}, {"y", ""}}},
        {"unasked and duplicate ids ignored", {"z", "y", "y"}, true, nullptr, {{"x", ""}, {"y", "name-y"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new cache for each case: otherwise "x" and "y", left pending by the case before, would
        // absorb these lookups and no call would be made.
        cache->Destroy();
        cache = std::make_unique<SocialNodeCache>(&service, 60.0f, [this] { return now; });
        service.calls.clear();
        answers.clear();
        Lookup("x");
        Lookup("y");
        Frame();
        Frame();
        ASSERT_EQ(service.calls.size(), 1u);
        service.Answer(0, c.answered, c.withList, c.error);
        for (const auto& [id, text] : c.expected) {
            if (text.empty()) {
                EXPECT_TRUE(answers[id].empty()) << id;
                EXPECT_NE(Lookup(id), nullptr) << id;  // joins the pending lookup
            } else {
                EXPECT_EQ(answers[id], (std::vector<std::string>{text}));
            }
        }
        Frame();
        Frame();
        EXPECT_EQ(service.calls.size(), 1u) << "a pending id is not asked for again";
    }
}

TEST_F(SocialNodeCacheTest, EntriesExpireOnTheMonotonicClock) {
    Lookup("a");
    Frame();
    Frame();
    service.Answer(0, {"a"});
    now += TimeSpan::FromSeconds(59).ticks;
    // A hit does not extend the entry: it is read at 59 seconds and still expires at 60, counted
    // from the answer.
    EXPECT_EQ(Lookup("a"), nullptr);
    now += TimeSpan::FromSeconds(1).ticks;  // the moment of expiry counts as expired
    EXPECT_NE(Lookup("a"), nullptr);
    Frame();
    Frame();
    ASSERT_EQ(service.calls.size(), 2u);
    EXPECT_EQ(service.calls[1].userIds, (std::vector<std::string>{"a"}));
}

TEST_F(SocialNodeCacheTest, DestroyCancelsCallsInFlightAndTheWaitingBatch) {
    Lookup("a");
    Frame();
    Frame();
    ASSERT_EQ(service.calls.size(), 1u);
    Lookup("b");  // waits for the next frame
    cache->Destroy();
    EXPECT_TRUE(service.calls[0].request->cancelled);
    Frame();
    Frame();
    EXPECT_EQ(service.calls.size(), 1u);  // the waiting batch sent nothing
    service.Answer(0, {"a"});             // a late answer is dropped
    EXPECT_TRUE(answers.empty());
    // The recorded callback can outlive the cache, so it has to notice that the cache is gone
    // rather than follow a stale pointer.
    cache.reset();
    service.Answer(0, {"a"});  // and one after the cache is gone
    EXPECT_TRUE(answers.empty());
}

TEST_F(SocialNodeCacheTest, CancelledCallerIsNotCalledBackButOthersAre) {
    auto first = Lookup("a");
    Lookup("a");
    // Both callers wait on the same id. The cancel takes off only the first, and the call still
    // goes out for the second.
    first->Cancel();
    Frame();
    Frame();
    service.Answer(0, {"a"});
    EXPECT_EQ(answers["a"], (std::vector<std::string>{"name-a"}));
}

}  // namespace

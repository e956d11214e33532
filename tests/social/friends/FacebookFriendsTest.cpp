// Matching Facebook friends who play: what is sent with the cached ids, the seven-day retry,
// what an answer records, and answers that change nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "data/saves/Prefs.h"
#include "social/friends/Friends.h"
#include "social/friends/FriendsTestSupport.h"

namespace brenmoor {
namespace facebook_friends_test {
namespace {

// Passed to the model as the current time, so the seven-day cases do not depend on the machine's
// clock.
const DateTime kNow(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc);

class FacebookFriendsTest : public testing::FriendsLoopbackTest {
protected:
    void SetUp() override {
        FriendsLoopbackTest::SetUp();
        model = std::make_unique<Friends>(users.get());
        // Lets the model recognise its own id when an answer lists it among the added friends.
        model->localUserId = "me";
        Watch(*model);
    }
    void TearDown() override {
        // The model was given a bare pointer to the base fixture's users, so it has to go before
        // the base tears down.
        model.reset();
        FriendsLoopbackTest::TearDown();
    }
    // The ids sent by the trigger (none when nothing went out), with its answer applied. A
    // trigger that should send or record nothing is watched for a second.
    std::optional<std::vector<std::string>> Trigger(const std::vector<std::string>& facebookIds, DateTime now,
                                                    bool expectCall = true, bool expectRecord = true) {
        // Serves twice: as the count that must be exceeded, and as the index of the first new
        // call.
        const size_t before = server.CallCount();
        // Joins both preferences into one text, so a change to either of them counts as something
        // recorded.
        const auto recorded = [] {
            return Prefs::GetString(PrefName::FacebookAddFriendsStartTime).value_or("") + "|" +
                   Prefs::GetString(PrefName::FacebookAddFriendsCacheIds).value_or("");
        };
        const std::string recordedBefore = recorded();
        model->TryAddFriendsWithFacebook(facebookIds, "fb-token", now);
        if (!expectCall) {
            // 50 rounds of 20 ms make one second of real time, and the same on the engine's clock.
            // The sleep gives the loopback server time to receive a call that should not have been
            // made.
            for (int i = 0; i < 50; ++i) {
                engine.Step(0.02f);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            // If a call did go out, the code carries on and returns its ids, so the caller's
            // comparison with nullopt fails and shows them.
            if (server.CallCount() == before) return std::nullopt;
        }
        if (!StepUntil([&] { return server.CallCount() > before; })) return std::nullopt;
        const testing::RecordedCall call = server.Calls()[before];
        EXPECT_EQ(call.function, "AddFriendsWithFacebook");
        EXPECT_EQ(call.Get("facebookToken").AsString(), "fb-token");
        if (expectRecord) {
            // Waits for the preferences to change, because the server sees the call before the
            // model has handled the answer.
            EXPECT_TRUE(StepUntil([&] { return recorded() != recordedBefore; }));
        } else {
            Settle(before + 1);
            for (int i = 0; i < 50; ++i) {
                engine.Step(0.02f);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        std::vector<std::string> sent;
        const JsonValue ids = call.Get("facebookIds");
        for (const JsonValue& id : ids.AsArray()) sent.push_back(id.AsString());
        return sent;
    }
    // Writes the two preferences the model itself uses, as if an earlier call had been answered at
    // the given start time.
    static void Store(std::vector<std::string> processed, std::vector<std::string> retry, DateTime start) {
        FacebookAddFriendsCacheIds cache;
        cache.processedFacebookIds = std::move(processed);
        cache.retryFacebookIds = std::move(retry);
        Prefs::SetJson(PrefName::FacebookAddFriendsCacheIds, cache);
        Prefs::SetDateTime(PrefName::FacebookAddFriendsStartTime, start);
    }
    // A missing or unreadable record comes back as an empty one, so a test can look at its lists
    // without checking first.
    static FacebookAddFriendsCacheIds Stored() {
        return Prefs::GetJson<FacebookAddFriendsCacheIds>(PrefName::FacebookAddFriendsCacheIds)
            .value_or(FacebookAddFriendsCacheIds{});
    }
    using Ids = std::vector<std::string>;
    std::unique_ptr<Friends> model;
};

TEST_F(FacebookFriendsTest, WithNoRecordEveryFriendIsSentAndTheAnswerIsRemembered) {
    model->InitializeFriends(50, {"u-a"});
    server.Answer("AddFriendsWithFacebook",
                  R"({"addedFriendIds":["u-a","u-b","me"],"processedFacebookIds":["A"],"retryFacebookIds":["B"]})");
    EXPECT_EQ(Trigger({"A", "B"}, kNow), (Ids{"A", "B"}));
    // Only the new friend counts: an existing one and oneself add nothing.
    EXPECT_EQ(log, (Ids{"added u-b"}));
    EXPECT_EQ(events, (Ids{"addFriend u-b Facebook"}));
    EXPECT_EQ(Stored().processedFacebookIds, (Ids{"A"}));
    EXPECT_EQ(Stored().retryFacebookIds, (Ids{"B"}));
    EXPECT_EQ(Prefs::GetDateTime(PrefName::FacebookAddFriendsStartTime), kNow);
    // A minute later both ids are known: A as processed, B as one to retry. Being on the retry
    // list does not make B new, and its time has not come.
    EXPECT_EQ(Trigger({"A", "B"}, kNow.AddMinutes(1), false), std::nullopt) << "nothing new, not due";
}

TEST_F(FacebookFriendsTest, NewIdsGoOutAtOnceWithTheRetryIdsAndOtherwiseOnlyOnceTheRetryTimeHasPassed) {
    struct Case {
        const char* name;
        Ids facebookFriends;
        double daysSinceLastCall;
        std::optional<Ids> sent;
    };
    // The stored record has A processed and C to retry. B is unknown, so it goes out on day 0 and
    // takes C along. Without a new id C waits: six days are too few, exactly seven are enough, and
    // A is not sent again.
    const std::vector<Case> cases = {
        {"a new friend", {"A", "B"}, 0.0, Ids{"B", "C"}},
        {"nothing new, six days on", {"A", "C"}, 6.0, std::nullopt},
        {"nothing new, seven days on", {"A", "C"}, 7.0, Ids{"C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored anew for each row, since an answered call changes both the lists and the start
        // time.
        Store({"A"}, {"C"}, kNow);
        server.Answer("AddFriendsWithFacebook", R"({"processedFacebookIds":["B","C"]})");
        EXPECT_EQ(Trigger(c.facebookFriends, kNow.AddDays(c.daysSinceLastCall), c.sent.has_value()), c.sent);
        if (c.sent) {
            // A retry id stays for good, also once reported processed.
            EXPECT_EQ(Stored().retryFacebookIds, (Ids{"C"}));
            // A comes from the stored record, B and C are added from the answer, and C is now on
            // both lists.
            EXPECT_EQ(Stored().processedFacebookIds, (Ids{"A", "B", "C"}));
        }
    }
}

TEST_F(FacebookFriendsTest, AnErrorAnswerChangesNothing) {
    // Thirty days old, so a call is due although no id is new or waiting for a retry; it goes out
    // with an empty list.
    Store({"A"}, {}, kNow.AddDays(-30));
    const std::string before = Prefs::GetString(PrefName::FacebookAddFriendsCacheIds).value_or("");
    server.Answer("AddFriendsWithFacebook", R"({"error":"ServerError","addedFriendIds":["u-x"]})");
    // The request hands its errors to the answer handler, which ignores them.
    EXPECT_EQ(Trigger({"A"}, kNow, true, false), (Ids{}));
    EXPECT_TRUE(dialogs.empty());
    // Hands the same kind of error straight to the handler, this time with a processed id as well:
    // had Z been recorded, the stored text would differ.
    FacebookFriendsResultNode failed;
    failed.error = "ServerError";
    failed.addedFriendIds = Ids{"u-x"};
    failed.processedFacebookIds = Ids{"Z"};
    model->OnAddFriendsWithFacebook(failed, kNow);
    EXPECT_EQ(Prefs::GetString(PrefName::FacebookAddFriendsCacheIds).value_or(""), before);
    // The old start time has to stay too, so that a failed call leaves the next one due.
    EXPECT_EQ(Prefs::GetDateTime(PrefName::FacebookAddFriendsStartTime), kNow.AddDays(-30));
    EXPECT_FALSE(model->IsFriend("u-x"));
    EXPECT_TRUE(log.empty());
}

TEST_F(FacebookFriendsTest, AStoredRecordThatDoesNotReadCountsAsNone) {
    // Three ways to be unreadable: broken JSON, valid JSON of the wrong kind, and the right object
    // with a text where a list belongs.
    for (const char* text : {"{{{", "[]", R"({"processedFacebookIds":"A"})"}) {
        SCOPED_TRACE(text);
        Prefs::SetString(PrefName::FacebookAddFriendsCacheIds, text);
        Prefs::SetString(PrefName::FacebookAddFriendsStartTime, "not a date");
        std::vector<std::string> toSend;
        // This call only decides and fills the list; nothing is sent, so no answer from the server
        // is needed.
        EXPECT_TRUE(model->CanAddFacebookFriends({"A", "A"}, kNow, toSend));
        EXPECT_EQ(toSend, (Ids{"A", "A"})) << "as with no record: unchanged, duplicates included";
    }
    // The first call ever goes out even with no Facebook friend at all.
    Prefs::DeletePref(PrefName::FacebookAddFriendsCacheIds);
    // Both preferences have to go: without a start time the call is due whatever the lists hold,
    // so the result is true even with nothing to send.
    Prefs::DeletePref(PrefName::FacebookAddFriendsStartTime);
    std::vector<std::string> toSend;
    EXPECT_TRUE(model->CanAddFacebookFriends({}, kNow, toSend)) << "no start time stored yet";
    EXPECT_TRUE(toSend.empty());
}

}  // namespace
}  // namespace facebook_friends_test
}  // namespace brenmoor

// The presence manager over a scripted messenger, the friends manager and the game's guild
// manager: who is subscribed as friends and members come and go, the counts, the repeat filter
// and its generations, the freshness of answers and messages, and the 60 s retry of a query.
#include "social/PresenceManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IGuildPresenceService.h"
#include "backend/services/IPresenceService.h"
#include "backend/services/IUserService.h"
#include "core/app/CoroutineManager.h"
#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "net/protocol/MessengerPayloads.h"
#include "social/FriendsManager.h"
#include "social/GuildManager.h"
#include "social/guilds/GuildFakes.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace presence_manager_test {

using Ids = std::vector<std::string>;

// Frozen clock: both readings return the same instant and the calls that would shift or set the
// time do nothing, so ids made by IdAt lie at fixed offsets from it. WaitUntilDateTimeUtc finishes
// at once instead of waiting.
class Clock final : public IGameDateTime {
public:
    DateTime now = DateTime(638405712000000000, DateTimeKind::Utc);  // 2024-01-10 12:00 UTC
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
};

// A message id created `seconds` after the clock's start.
std::string IdAt(int seconds, const char* suffix = "-1") {
    char head[16];
    const DateTime time = Clock().now.AddSeconds(seconds);
    // The id starts with its creation time in whole seconds, as at least eight uppercase hex
    // digits padded with zeros. Two ids a second apart therefore differ in this head, which the
    // ordering cases below rely on. Up to fifteen digits and the terminator fit in `head`.
    std::snprintf(head, sizeof head, "%08llX",
                  static_cast<unsigned long long>(TimeUtils::GetMillisecondsSinceEpoch(time) / 1000));
    return std::string(head) + suffix;
}

// The friend list answers at once.
class Users final : public IUserService {
public:
    const std::string& registeredName() const override { return name; }
    const std::string& baseUrl() const override { return name; }
    void GetOrCreateUser(const std::string&, UserCallback) override {}
    // The callback runs before this returns, on a result that lives on the stack, so a receiver
    // may use the pointer only during the call. No request object is handed back.
    std::shared_ptr<IRequest> GetFriends(std::function<void(FriendsResultNode*)> callback) override {
        FriendsResultNode result;
        result.friendsMax = 50;
        result.friendIds = friendIds;
        callback(&result);
        return nullptr;
    }
    std::string name = "User";
    Ids friendIds;
};

// Both presence services: each query waits for the test's answer.
class Presences final : public IPresenceService, public IGuildPresenceService {
public:
    using Answer = std::function<void(PresencesResultNode*)>;
    const std::string& registeredName() const override { return name; }
    const std::string& baseUrl() const override { return name; }
    // Callbacks are kept in call order, so `friends[0]` is the first query and the vector's size
    // tells how many were made. Nothing is answered until a test calls one, which lets it leave a
    // query pending or fail it.
    std::shared_ptr<IRequest> GetFriendPresences(Answer callback) override {
        friends.push_back(std::move(callback));
        return nullptr;
    }
    std::shared_ptr<IRequest> GetGuildPresences(Answer callback) override {
        guild.push_back(std::move(callback));
        return nullptr;
    }
    std::string name = "Presence";
    std::vector<Answer> friends, guild;
};

struct Entry {
    std::string userId;
    PresenceState state;
    // Applies where a test gives no time of its own; only the freshness test passes one.
    std::string onlineAt = "2024-01-10T12:00:00Z";
};

PresencesResultNode Answer(const std::vector<Entry>& entries, const std::string& error = "") {
    PresencesResultNode result;
    if (!error.empty()) result.error = error;
    // The list is created even for an error answer, so only `error` tells a failed result from a
    // success with nobody in it.
    result.presences.emplace();
    for (const Entry& entry : entries) {
        auto node = std::make_unique<PresenceNode>();
        node->userId = entry.userId;
        node->state = entry.state;
        node->onlineAt = entry.onlineAt;
        result.presences->push_back(std::move(node));
    }
    return result;
}

class PresenceManagerTest : public engine::testing::EngineTest {
protected:
    PresenceManagerTest() {
        CoroutineManager::ClearDestroyed();
        user.userId = "me";
        // "both" is a friend here and also a member of the guild that Start answers with, so the
        // two lists overlap in one user; "a" is only a friend and "m" only a member.
        users.friendIds = {"a", "both"};
        guilds = std::make_unique<GuildManager>(mainController, &services, &services, &messenger, nullptr, &clock);
        // The guild manager has to exist by now, because its raw pointer is handed over here. One
        // Presences object serves as both the friend and the guild query service.
        manager = std::make_unique<PresenceManager>(mainController, &friends, guilds.get(), &messenger, &presences,
                                                    &presences);
        updated = manager->UpdatedEvent.Subscribe([this] { ++updates; });
        // Raised after both managers are built, so neither can miss the signed-in user by being
        // constructed too late.
        mainController.UserReadyEvent.Invoke(&user);
    }
    // Teardown goes against the order of construction: the counter is detached, then the presence
    // manager is destroyed before the guild and friends managers it was given pointers to.
    ~PresenceManagerTest() override {
        updated.Unsubscribe();
        manager->Destroy();
        guilds->Destroy();
        friends.Destroy();
    }
    // Connected, the friend list loaded and the own guild retrieved.
    void Start() {
        messenger.Connect();
        friends.SetLocalUser(&user);
        engine.Step(0.1f);
        OwnGuildSummaryResultNode result;
        result.guild = test::OwnGuildNode("g", "me", {}, {"both", "m"});
        // `back()` takes the latest own-guild query, so one must have been made by now; on an
        // empty vector the call would be undefined.
        services.ownGuilds.back()(&result);
        engine.Step(0.1f);
    }
    // "+id" for each user subscription sent, "-id" for each unsubscription, in order.
    Ids Topics() const {
        // Reads the whole of `sent`, so a test clears that vector when it wants only what follows.
        // Channel topics are left out, which keeps the guild's own traffic from disturbing the
        // expected lists.
        Ids topics;
        for (const auto& sent : messenger.sent) {
            if (const auto* s = sent->As<SubscribeUserToTopicReliableMessage>()) {
                if (s->topic.ToString().rfind("channel-", 0) != 0) topics.push_back("+" + s->topic.ToString());
                // A user topic must carry time 0. For a channel topic the time is compared with
                // itself, so it passes whatever it is.
                EXPECT_EQ(s->time, s->topic.ToString().rfind("channel-", 0) == 0 ? s->time : 0u);
            } else if (const auto* u = sent->As<UnsubscribeUserFromReliableMessage>()) {
                if (u->topic.ToString().rfind("channel-", 0) != 0) topics.push_back("-" + u->topic.ToString());
            }
        }
        return topics;
    }

    Clock clock;
    IMainController mainController;
    test::FakeMessenger messenger;
    test::FakeGuildServices services;
    Users users;
    Presences presences;
    BrenmoorLocalUser user;
    // Takes the address of `users`, which is declared above and so outlives it. Members are
    // destroyed in reverse order, so `friends` in turn outlives the two managers declared below.
    FriendsManager friends{nullptr, nullptr, &users, nullptr, nullptr, nullptr};
    std::unique_ptr<GuildManager> guilds;
    std::unique_ptr<PresenceManager> manager;
    engine::Subscription updated;
    int updates = 0;
};

TEST_F(PresenceManagerTest, FriendsAndMembersAreSubscribedWhileEitherHoldsThemAndNeverThePlayer) {
    Start();
    // Friends come first, then members. "both" appears twice because each list sends its own
    // subscription, even for a user the other already holds.
    EXPECT_EQ(Topics(), (Ids{"+a", "+both", "+both", "+m"}));
    ASSERT_EQ(presences.friends.size(), 1u) << "each list queries its service at once";
    ASSERT_EQ(presences.guild.size(), 1u);

    // The guild answer names the player and a member not known yet.
    PresencesResultNode guildAnswer = Answer({{"me", PresenceState::Online}, {"late", PresenceState::Online}});
    presences.guild[0](&guildAnswer);
    // "late" is missing from the loaded guild and is subscribed because the answer names it; "me"
    // in the same answer adds no topic.
    EXPECT_EQ(Topics(), (Ids{"+a", "+both", "+both", "+m", "+late"}));
    EXPECT_EQ(manager->presences().count("me"), 0u) << "the player has no record to count twice";
    EXPECT_EQ(manager->onlineUserCount(), 1);

    messenger.sent.clear();
    friends.RemoveFriend("both");
    EXPECT_EQ(Topics(), Ids{}) << "still a member";
    messenger.Deliver(IdAt(10), "m", 1, LeaveGuildMessagePayload());
    // "m" was held by the guild alone, so one departure ends the subscription, whereas "both" lost
    // only its friend side above and stayed subscribed.
    EXPECT_EQ(Topics(), Ids{"-m"});
    friends.RemoveFriend("a");
    EXPECT_EQ(Topics(), (Ids{"-m", "-a"}));
    EXPECT_EQ(manager->presences().count("a"), 0u);

    // A new friend is subscribed and queried at once.
    friends.friendsModel().TryAddFriend("both");
    EXPECT_TRUE(friends.friends().IsFriend("both"));
    engine.Step(0.1f);
    // The first friend query is still unanswered here, and the new friend causes another one all
    // the same.
    EXPECT_EQ(presences.friends.size(), 2u);

    messenger.sent.clear();
    guilds->LeaveGuild({});
    BaseGuildResultNode left;
    services.bases.back()(&left);
    ASSERT_EQ(guilds->guild(), nullptr);
    // Leaving the guild takes away the member side of "both", but the friend side added above
    // still holds it, so no unsubscription goes out and its record survives.
    EXPECT_EQ(Topics(), Ids{}) << "the one left, 'both', is a friend again";
    EXPECT_EQ(manager->presences().count("both"), 1u);
}

TEST_F(PresenceManagerTest, CountsTakeEveryStateButOfflineAsOnline) {
    Start();
    PresencesResultNode answer = Answer({{"a", PresenceState::Unknown},
                                         {"both", PresenceState::Offline},
                                         {"m", PresenceState::InGame},
                                         {"x", PresenceState::Online}});
    presences.friends[0](&answer);
    EXPECT_EQ(updates, 1) << "one event for the whole answer";
    struct Case {
        std::string userId;
        bool online;
    };
    for (const Case& c : {Case{"a", true}, Case{"both", false}, Case{"m", true}, Case{"x", true}, Case{"", false},
                          Case{"nobody", false}})
        EXPECT_EQ(manager->IsOnline(c.userId), c.online) << c.userId;
    EXPECT_EQ(manager->onlineUserCount(), 3);
    EXPECT_EQ(manager->GetOnlineCount({}), 1) << "the player";
    // "a" and "m" plus the player make 3: "both" is offline and "nobody" has no record. The player
    // is added without being named in the list.
    EXPECT_EQ(manager->GetOnlineCount({"a", "both", "m", "nobody"}), 3);

    UserPresence& stranger = manager->GetPresence("stranger");
    EXPECT_TRUE(stranger.isOffline());
    EXPECT_FALSE(stranger.fromService());
    EXPECT_EQ(manager->onlineUserCount(), 3);
    // Asking for an unknown user creates an offline record and keeps it: the second call returns
    // the same object, so the reference taken above still refers to the manager's record.
    EXPECT_EQ(&manager->GetPresence("stranger"), &stranger);
}

TEST_F(PresenceManagerTest, MessagesCountOncePerConnectionAndNeverMoveBackInTime) {
    Start();
    PresenceChangeMessagePayload online;
    online.state = PresenceState::Online;
    PresenceChangeMessagePayload offline;
    offline.state = PresenceState::Offline;
    // The cases run in order on one record and `updates` is a running total, so a rejected message
    // leaves both expectations as they were in the row before.
    struct Case {
        const char* name;
        bool reconnect;
        std::string id;
        int sequence;
        const PresenceChangeMessagePayload& payload;
        int updates;
        bool online;
    };
    // After the first row the record dates from 5 s and sequence 1 has been seen. The second row
    // is newer, at 6 s, but repeats the sequence. The fifth has a fresh sequence, 4, but dates
    // from 4 s, before the record. The last uses sequence 1 again, which counts after a
    // reconnection, and its 7 s is later than 5 s.
    const Case cases[] = {
        {"a change", false, IdAt(5), 1, online, 1, true},
        {"the same sequence again", false, IdAt(6), 1, offline, 1, true},
        {"an id without a creation time", false, "zz000000-2", 2, offline, 1, true},
        {"an id too short to carry one", false, "12", 3, offline, 1, true},
        {"an older change", false, IdAt(4), 4, offline, 1, true},
        {"after a reconnection the sequence counts afresh", true, IdAt(7), 1, offline, 2, false},
    };
    for (const Case& c : cases) {
        // Only the event is raised; the connection is not dropped. It resets the sequence filter
        // but not the record's time, so a message still has to be newer to count.
        if (c.reconnect) messenger.reconnecting.Invoke();
        messenger.Deliver(c.id, "a", c.sequence, c.payload);
        EXPECT_EQ(updates, c.updates) << c.name;
        EXPECT_EQ(manager->IsOnline("a"), c.online) << c.name;
    }

    // A query answer older than the message carries nothing new.
    PresencesResultNode stale = Answer({{"a", PresenceState::Online, "2024-01-10T12:00:03Z"}});
    // The record now dates from the offline message at 7 s, so this earlier Online entry neither
    // turns the state back nor raises an event.
    presences.friends[0](&stale);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(manager->IsOnline("a"));
    // A message from someone not followed yet still makes a record.
    messenger.Deliver(IdAt(8), "other", 9, online);
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(manager->IsOnline("other"));
}

TEST_F(PresenceManagerTest, AFailedQueryIsAskedAgainAMinuteLaterAndASuccessIsNotRepeated) {
    Start();
    PresencesResultNode failed = Answer({}, "Timeout");
    presences.friends[0](&failed);
    EXPECT_EQ(manager->updateFriendsPresencesHandle().delay, 60.0f);
    // Eleven steps of 5 s make 55 s, short of the 60 s delay. The three steps that follow bring it
    // to 70 s, past the retry.
    for (int i = 0; i < 11; ++i) engine.Step(5.0f);
    EXPECT_EQ(presences.friends.size(), 1u) << "not before the minute";
    for (int i = 0; i < 3; ++i) engine.Step(5.0f);
    ASSERT_EQ(presences.friends.size(), 2u);
    PresencesResultNode ok = Answer({{"a", PresenceState::Online}});
    presences.friends[1](&ok);
    // Thirty steps of 5 s are 150 s, long enough for two more retries if a success left the timer
    // running.
    for (int i = 0; i < 30; ++i) engine.Step(5.0f);
    EXPECT_EQ(presences.friends.size(), 2u);
    // The next connection asks again.
    messenger.Drop();
    messenger.Connect();
    engine.Step(0.1f);
    EXPECT_EQ(presences.friends.size(), 3u);
    // The guild query from Start was never answered. A total of 2 shows that the new connection
    // repeated it and that the minutes passing in between did not.
    EXPECT_EQ(presences.guild.size(), 2u);
}

}  // namespace presence_manager_test
}  // namespace brenmoor

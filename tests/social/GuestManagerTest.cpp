// The lobby's guest list over the loopback lobby client: history-filtered guest messages,
// the leader, invitations and profile batching.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/nodes/SocialNode.h"
#include "net/realtime/Lobby.h"
#include "net/realtime/OfflineLobbyClient.h"
#include "social/GuestManager.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

// Keeps the callbacks without calling them, so a test chooses when a request is answered, with
// which profiles, and even whether it is answered twice.
struct RecordingProfiles final : IGuestProfileService {
    void GetSocials(const std::vector<std::string>& userIds, std::function<void(const Socials&)> callback) override {
        requests.push_back(userIds);
        callbacks.push_back(std::move(callback));
    }
    std::vector<std::vector<std::string>> requests;
    std::vector<std::function<void(const Socials&)>> callbacks;
};

// Raises the loaded event inside the preload call, so a guest's update is already in the log when
// the profile callback returns.
struct ImmediateLoader final : IGuestDescriptionLoader {
    void PreloadDescriptions(const IGuestProfileService::Socials& socials) override {
        for (const auto& social : socials) loaded.Invoke(*social);
    }
    engine::Event<const SocialNode&>& DescriptionsLoadedEvent() override { return loaded; }
    engine::Event<const SocialNode&> loaded;
};

std::shared_ptr<SocialNode> Profile(const std::string& userId, const std::string& name) {
    auto node = std::make_shared<SocialNode>();
    node->userId = userId;
    node->analyticsId = "a-" + userId;
    node->playerProfile = std::make_unique<PlayerProfileItemNode>();
    node->playerProfile->name = name;
    node->playerProfile->flagId = 7;
    return node;
}

class GuestManagerTest : public ::testing::Test {
protected:
    GuestManagerTest() : engine(engine::testing::QuietSettings()) {
        CoroutineManager::ClearDestroyed();
        auto owned = std::make_unique<OfflineLobbyClient>(nullptr, 1);
        // The lobby takes ownership of the client on the next line. This plain pointer remains for
        // feeding records in and is valid as long as the lobby lives.
        client = owned.get();
        lobby = std::make_unique<Lobby>(std::move(owned), nullptr);
        user.userId = "me";
        // The local guest comes from the user, so the user id has to be set before this. The log's
        // handlers are added afterwards, which is why listing the local guest leaves no entry.
        guests = std::make_unique<GuestManager>(lobby.get(), &profiles, &loader, user);
        guests->GuestAddedEvent.Add([this](GuestModel& g) { log.push_back("added " + g.userId); });
        guests->GuestRemovedEvent.Add([this](GuestModel& g) { log.push_back("removed " + g.userId); });
        guests->GuestUpdatedEvent.Add([this](GuestModel& g) { log.push_back("updated " + g.userId + " " + g.name); });
        guests->LeaderChangedEvent.Add([this](GuestModel& now, GuestModel* before) {
            log.push_back("leader " + now.userId + (before ? " from " + before->userId : ""));
        });
        client->Connect("t", "s", nullptr);
    }
    // The guest manager lets go of the lobby before the lobby itself is destroyed.
    ~GuestManagerTest() override {
        guests->Destroy();
        lobby->Destroy();
    }

    struct Guest {
        std::uint16_t sequence;
        const char* userId;
        bool fake = false;
    };
    // One record: removals, additions, a leader and a join, each when given.
    void Receive(std::vector<Guest> removals, std::vector<Guest> additions, const char* leader = nullptr,
                 const char* joinLeader = nullptr) {
        IncomingLobbyStateMessage record = IncomingLobbyStateMessage::Create(engine::Allocator::Persistent);
        // Each record gets a newer packet number, even when it repeats an old guest event. A
        // resent event is therefore not dropped as an old packet and has to be recognised by its
        // own sequence.
        record.rawSequence = ++packet;
        for (const Guest& g : removals) {
            RemoveGuestReliableMessage m;
            m.rawSequence = g.sequence;
            m.userId = g.userId;
            record.reliableMessages.AddMessage(m);
        }
        for (const Guest& g : additions) {
            AddGuestReliableMessage m;
            m.rawSequence = g.sequence;
            m.guestUserId = g.userId;
            m.isFake(g.fake);
            record.reliableMessages.AddMessage(m);
        }
        // Placed after the additions, so a guest who arrives in the same record is already listed
        // when named leader.
        if (leader) {
            SetLeaderReliableMessage m;
            // The number is the same in each record, yet a leader named in a later record must
            // still take effect, as the first test relies on.
            m.rawSequence = 90;
            m.leaderUserId = leader;
            record.reliableMessages.AddMessage(m);
        }
        if (joinLeader) {
            JoinLobbyReliableMessage m;
            m.rawSequence = 91;
            m.leaderUserId = joinLeader;
            record.reliableMessages.AddMessage(m);
        }
        client->ReceiveMessage(record);
        // The record uses the persistent allocator and has to be freed by hand. The client has
        // finished with it by now, since its effects are checked as soon as this helper returns.
        record.Dispose();
    }

    engine::Engine engine;
    BrenmoorLocalUser user;
    RecordingProfiles profiles;
    ImmediateLoader loader;
    OfflineLobbyClient* client = nullptr;
    std::unique_ptr<Lobby> lobby;
    std::unique_ptr<GuestManager> guests;
    std::vector<std::string> log;
    std::uint16_t packet = 0;
};

TEST_F(GuestManagerTest, AGuestAddedAndMadeLeaderInOneRecordRaisesOneLeaderChange) {
    EXPECT_EQ(guests->guests().size(), 1u) << "the local guest alone";
    EXPECT_TRUE(guests->IsGuest("me"));
    // The leader message and the join message both name ann, and the second finds her already
    // leading, so one change is logged. It has no "from" part because nobody led before.
    Receive({}, {{1, "ann"}}, "ann", "ann");
    EXPECT_EQ(log, (std::vector<std::string>{"added ann", "leader ann"}));
    ASSERT_NE(guests->leader(), nullptr);
    EXPECT_EQ(guests->leader()->userId, "ann");
    EXPECT_TRUE(guests->leader()->isLeader);

    Receive({}, {}, "me");
    EXPECT_EQ(log.back(), "leader me from ann");
    EXPECT_FALSE(guests->guests()[0]->isLeader && guests->guests()[0]->userId == "ann");
}

TEST_F(GuestManagerTest, ALeaderNamedBeforeArrivingIsMarkedWithoutALeaderChange) {
    Receive({}, {}, "bob");
    EXPECT_EQ(guests->leader(), nullptr);
    // The name was remembered from the earlier record, so bob is marked as leader on arrival. The
    // log shows the addition alone, and code that follows the leader event has to check the leader
    // on additions too.
    Receive({}, {{2, "bob"}});
    ASSERT_NE(guests->leader(), nullptr);
    EXPECT_TRUE(guests->leader()->isLeader);
    EXPECT_EQ(log, (std::vector<std::string>{"added bob"}));
}

TEST_F(GuestManagerTest, OnlyEachUsersNewestEventIsApplied) {
    Receive({}, {{5, "cat"}});
    Receive({}, {{5, "cat"}});  // resent
    Receive({{10, "cat"}}, {});
    // Sequence 8 is older than the removal at 10, so it must not bring cat back, even though it
    // arrives last.
    Receive({}, {{8, "cat"}});  // late
    EXPECT_EQ(log, (std::vector<std::string>{"added cat", "removed cat"}));
    EXPECT_FALSE(guests->IsGuest("cat"));
    Receive({{3, "nobody"}}, {});
    EXPECT_EQ(log.size(), 2u) << "removing an unlisted user changes nothing";
}

TEST_F(GuestManagerTest, TheLocalGuestIsUpdatedRemovedAndPutBackWithoutAProfileRequest) {
    // The address is kept to show that the local guest's model outlives its place in the list: it
    // is still the same object after being removed.
    GuestModel* local = &guests->localGuest();
    // The local guest was already listed, but the server's addition is still announced as "added
    // me".
    Receive({}, {{1, "me"}}, nullptr, "me");
    EXPECT_EQ(log, (std::vector<std::string>{"added me", "leader me"}));
    EXPECT_TRUE(local->isLeader);
    Receive({{2, "me"}}, {});
    EXPECT_FALSE(guests->IsGuest("me"));
    EXPECT_EQ(&guests->localGuest(), local);
    // Newer than the removal at 2, so it is applied. The same model goes back in and the list
    // holds one entry, not two.
    Receive({}, {{3, "me"}});
    EXPECT_TRUE(guests->IsGuest("me"));
    EXPECT_EQ(guests->guests().size(), 1u);
    guests->TryRequestBatchUsers();
    EXPECT_TRUE(profiles.requests.empty());
}

TEST_F(GuestManagerTest, FakeGuestsGetGeneratedProfilesAndNeverARequest) {
    Receive({}, {{1, "bot-1", true}});
    // Picks the guest by id because the list's order is not part of what is tested.
    GuestModel* bot = guests->guests()[0]->userId == "bot-1" ? guests->guests()[0] : guests->guests()[1];
    EXPECT_TRUE(bot->isFake);
    EXPECT_EQ(bot->name, "bot-1");
    guests->TryRequestBatchUsers();
    EXPECT_TRUE(profiles.requests.empty());
    // Raised on the loader directly, as if a real profile had arrived for this id, because no
    // request would ever bring one.
    loader.loaded.Invoke(*Profile("bot-1", "spoofed"));
    EXPECT_EQ(bot->name, "bot-1") << "a fake guest keeps its generated profile";
}

TEST_F(GuestManagerTest, ProfilesAreBatchedUntilTheLobbyIsShownThenFetchedOneByOne) {
    Receive({}, {{1, "ann"}, {2, "bob"}});
    EXPECT_TRUE(profiles.requests.empty());
    // Both ids collected so far go out in one request, in order of arrival. That ends the batch,
    // so the second call below finds nothing to send.
    guests->TryRequestBatchUsers();
    ASSERT_EQ(profiles.requests.size(), 1u);
    EXPECT_EQ(profiles.requests[0], (std::vector<std::string>{"ann", "bob"}));
    guests->TryRequestBatchUsers();
    EXPECT_EQ(profiles.requests.size(), 1u);

    // The answer also holds zed, who is not in the lobby. That profile is passed over, so the last
    // entry is still ann's update.
    profiles.callbacks[0]({Profile("ann", "Ann"), Profile("zed", "not here")});
    EXPECT_EQ(log.back(), "updated ann Ann");
    profiles.callbacks[0]({});  // an error answer loads nothing
    EXPECT_EQ(log.back(), "updated ann Ann");

    // Batching is over, so cat is requested on arrival, alone, without another call.
    Receive({}, {{3, "cat"}});
    ASSERT_EQ(profiles.requests.size(), 2u);
    EXPECT_EQ(profiles.requests[1], (std::vector<std::string>{"cat"}));
}

TEST_F(GuestManagerTest, BatchingEndsEvenWithNothingCollected) {
    guests->TryRequestBatchUsers();
    // The collection is gone rather than merely empty, which is what makes later arrivals be
    // requested directly.
    EXPECT_FALSE(guests->batchUserIds());
    EXPECT_TRUE(profiles.requests.empty());
}

TEST_F(GuestManagerTest, AnInvitedFriendStaysInvitedUntilArriving) {
    guests->Invite("dan");
    EXPECT_TRUE(guests->IsInvited("dan"));
    EXPECT_EQ(client->reliableMessages().size(), 1u) << "an InviteLobby message is queued";
    // The arrival itself clears the invitation, so dan is never both invited and a guest.
    Receive({}, {{4, "dan"}});
    EXPECT_FALSE(guests->IsInvited("dan"));
    EXPECT_TRUE(guests->IsGuest("dan"));
}

}  // namespace
}  // namespace brenmoor

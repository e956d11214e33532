// The friends manager: the load once the user is known and its retry, the messenger's friend
// payloads from the device's own messenger server and their repeat filter, Facebook matching
// and the one-time migration of the old friend list. User-service answers come from a
// loopback backend.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/services/OnlineValidationService.h"
#include "core/app/CoroutineManager.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/realtime/Messenger.h"
#include "net/realtime/OfflineMessengerClient.h"
#include "net/realtime/RealTimeServiceManager.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "social/FriendsManager.h"
#include "social/friends/FriendsTestSupport.h"
#include "support/ScriptedSocialPlatform.h"

namespace brenmoor {
namespace friends_manager_test {
namespace {

using Ids = std::vector<std::string>;

// Answers every token request at once.
class Tokens final : public IMessengerTokenSource {
public:
    // The callback runs before this call returns, so the messenger has its token by then and the
    // null return leaves no request to track.
    std::shared_ptr<IMessengerTokenRequest> GetMessengerToken(
        std::function<void(const TokenResult&)> callback) override {
        callback(TokenResult{"token", "OfflineServer", ""});
        return nullptr;
    }
};

// Runs a real friends manager between two simulated sides: user and validation calls go to the
// loopback server, and messenger messages come from localServer or straight from Deliver. SetUp
// builds the parts but not the manager, because a test may want a Facebook platform or may need to
// prepare the user first. The order a test follows is Make, then StartLocalServer if it needs one,
// then SetLocalUser, which starts the load.
class FriendsManagerTest : public testing::FriendsLoopbackTest {
protected:
    void SetUp() override {
        FriendsLoopbackTest::SetUp();
        CoroutineManager::ClearDestroyed();
        // The base SetUp must have run by now, since it creates users and prepares the web service
        // manager that this service registers with.
        validation = std::make_unique<OnlineValidationService>(server.Url("ValidationService"), "key", manager);
        manager->RegisterWebService(validation.get());
        messenger = std::make_unique<Messenger>(std::make_unique<OfflineMessengerClient>(nullptr, 1), &tokens,
                                                &services, true);
        // The id is set here, but the friends manager does not know the user until a test calls
        // SetLocalUser.
        user.userId = "me";
    }
    void TearDown() override {
        // The friends manager holds raw pointers to the messenger and the services, so it is
        // destroyed while they still exist. The pointer is null when a test has already reset it.
        if (friends) friends->Destroy();
        localServer.Destroy();
        messenger->Destroy();
        friends.reset();
        messenger.reset();
        FriendsLoopbackTest::TearDown();
    }
    FriendsManager& Make(ISocialPlatformManager* facebook = nullptr) {
        // On a second call the new manager is built before the assignment deletes the old one, so
        // a test that calls Make again first destroys the old one.
        friends = std::make_unique<FriendsManager>(facebook, validation.get(), users.get(), messenger.get(), nullptr,
                                                   nullptr);
        // The model's events and the manager's load event go into one log, which lets a test
        // compare their order.
        Watch(friends->friends());
        loaded = friends->FriendsLoadedEvent.Subscribe([this] { log.push_back("loaded"); });
        return *friends;
    }
    // The device's messenger server delivers to the messenger once it is connected.
    void StartLocalServer() {
        // The host hands out the user from the start, so the local server can work before the
        // manager has been given that user.
        OfflineFakeMessengerHost host;
        host.localUser = [this] { return &user; };
        // Needs Make to have run, since the server is handed the current friends manager.
        localServer.Initialize(host, friends.get(), messenger.get());
        messenger->Resume();
        ASSERT_TRUE(StepUntil([&] { return messenger->IsConnected(); }));
    }
    // The default of five frames is 0.1 seconds of stepped time, and 20 frames are 0.4 seconds.
    void Frames(int count = 5) {
        for (int i = 0; i < count; ++i) engine.Step(0.02f);
    }
    // A payload as the messenger hands it over: from `sender`, numbered `sequence`.
    template <typename Payload>
    void Deliver(const std::string& sender, int sequence, const std::string& messageId = "m") {
        // Raising the event directly needs no connection and lets the test choose the sequence
        // number. The payload stays at its defaults because the friend concerned is the message's
        // sender.
        AddMessengerMessageReliableMessage message;
        message.senderUserId = sender;
        message.messageId = messageId;
        messenger->PayloadReceivedEvent.Raise(message, sequence, Payload());
    }
    size_t CallsOf(const std::string& function) {
        size_t n = 0;
        for (const auto& call : server.Calls()) n += call.function == function ? 1 : 0;
        return n;
    }

    // The messenger is given the addresses of tokens and services, so both are declared before it
    // and outlive it.
    Tokens tokens;
    RealTimeServiceManager services{nullptr, nullptr};
    std::unique_ptr<OnlineValidationService> validation;
    std::unique_ptr<Messenger> messenger;
    OfflineFakeMessenger localServer;
    BrenmoorLocalUser user;
    std::unique_ptr<FriendsManager> friends;
    engine::Subscription loaded;
};

TEST_F(FriendsManagerTest, TheListLoadsOnceTheUserIsKnownAndARemovalThatCameEarlierTakesTheFullRoad) {
    FriendsManager& manager_ = Make();
    StartLocalServer();
    // Scripted before SetLocalUser, so the answer is waiting when the load begins.
    server.Answer("GetFriends", R"({"friendIds":["bob","ann"],"friendsMax":200})");
    // Before the user is known: an addition applies at once, a removal waits for the list.
    localServer.CreateAddFriendMessage("cat");
    localServer.CreateMessage(RemoveFriendMessagePayload(), std::string("bob"));
    Frames();
    // Bob is not in the list yet, so his removal raises no event. It is remembered by id, or the
    // coming load would bring him back as a friend.
    EXPECT_EQ(log, (Ids{"added cat"}));
    EXPECT_EQ(manager_.removedFriendUserIds(), (Ids{"bob"}));
    EXPECT_EQ(server.CallCount(), 0u) << "nothing is loaded before the user is known";

    manager_.SetLocalUser(&user);
    ASSERT_TRUE(StepUntil([&] { return manager_.friendsLoaded(); }));
    // Being loaded is not enough to wait for: the remembered removal sends a second call, and its
    // answer has to come back too.
    Settle(2);
    // Cat is held from before the load, the answer brings bob and ann, and the waiting removal
    // takes bob out. Cat and ann remain, with the earlier addition in front.
    EXPECT_EQ(manager_.friends().GetFriends(), (Ids{"cat", "ann"}));
    EXPECT_EQ(manager_.friendsModel().maxFriendCount, 200);
    EXPECT_EQ(manager_.friendsModel().localUserId, "me");
    // The waiting removal runs like one made by the player, with a server call and analytics. A
    // removal message for a friend already listed would make no call.
    EXPECT_EQ(CallsSince(0), (Ids{"GetFriends", "RemoveFriend userId=bob"}));
    EXPECT_EQ(events, (Ids{"removeFriend bob"}));
    // Ann came with the list and raises no added event. The load is announced last, when bob is
    // already gone.
    EXPECT_EQ(log, (Ids{"added cat", "removed bob", "loaded"}));
    EXPECT_TRUE(manager_.removedFriendUserIds().empty());
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(FriendsManagerTest, AFailedLoadIsRetriedAMinuteOfRealTimeLaterWithoutADialog) {
    FriendsManager& manager_ = Make();
    // Two answers for the same function are used in order: the first load gets the error, the
    // retry gets the list.
    server.Answer("GetFriends", R"({"error":"ServerError"})");
    server.Answer("GetFriends", R"({"friendIds":["bob"],"friendsMax":50})");
    manager_.SetLocalUser(&user);
    ASSERT_TRUE(StepUntil([&] { return server.CallCount() == 1; }));
    // The server counts the call when it arrives, but the routine sets its wait only after
    // handling the answer, so the test waits for each in turn.
    ASSERT_TRUE(StepUntil([&] { return manager_.getFriendsCoroutineHandle().delay == 60.0f; }));
    engine::Time::SetTimeScale(0.0f);  // the wait is real time
    // 58 steps of one second stay below the 60 second wait, so no second call may have been made
    // yet.
    for (int i = 0; i < 58; ++i) engine.Step(1.0f);
    EXPECT_EQ(server.CallCount(), 1u);
    // With the time scale at zero a wait in game time would never end, so reaching the loaded
    // state shows that real time is counted.
    ASSERT_TRUE(StepUntil([&] { return manager_.friendsLoaded(); }));
    EXPECT_EQ(server.CallCount(), 2u);
    EXPECT_EQ(manager_.friends().GetFriends(), (Ids{"bob"}));
    EXPECT_TRUE(dialogs.empty());
}

// The filter keeps its place by sender and not by kind of payload: after bob's addition numbered 5
// his removal numbered 4 is old, while cat's first message numbered 1 passes.
TEST_F(FriendsManagerTest, PayloadsPassOneRepeatFilterPerSenderThatANewConnectionMovesOn) {
    FriendsManager& manager_ = Make();
    server.Answer("GetFriends", R"({"friendIds":[],"friendsMax":50})");
    manager_.SetLocalUser(&user);
    ASSERT_TRUE(StepUntil([&] { return manager_.friendsLoaded(); }));
    log.clear();
    struct Step {
        const char* what;
        std::function<void()> deliver;
        Ids log;
    };
    // The steps share one manager and build on each other's filter state, so their order matters.
    // The user's own addition carries a number not seen from that sender, so it is dropped for its
    // sender and not as a repeat.
    const std::vector<Step> steps = {
        {"an addition", [&] { Deliver<AddFriendMessagePayload>("bob", 5); }, {"added bob"}},
        {"the same delivery again", [&] { Deliver<AddFriendMessagePayload>("bob", 5); }, {}},
        {"a removal behind it on the sender's line", [&] { Deliver<RemoveFriendMessagePayload>("bob", 4); }, {}},
        {"another sender's invite", [&] { Deliver<FriendInviteMessagePayload>("cat", 1, "m-cat"); }, {"invite cat m-cat"}},
        {"one's own addition", [&] { Deliver<AddFriendMessagePayload>("me", 9); }, {}},
        // A new connection numbers from the start again; its messages still count.
        {"a low number after reconnecting",
         [&] {
             // Only the event is raised, the connection itself is untouched. Without it bob's
             // number 1 would count as older than the 5 already seen.
             messenger->ReconnectingEvent.Invoke();
             Deliver<RemoveFriendMessagePayload>("bob", 1);
         },
         {"removed bob"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        log.clear();
        step.deliver();
        EXPECT_EQ(log, step.log);
    }
    EXPECT_FALSE(manager_.friends().IsFriend("bob")) << "the removal after reconnecting applied";
    EXPECT_TRUE(manager_.friends().GetFriends().empty());
}

TEST_F(FriendsManagerTest, FacebookFriendsAreMatchedOnceBothListsAreThere) {
    for (const bool facebookFirst : {true, false}) {
        SCOPED_TRACE(facebookFirst ? "Facebook loaded first" : "Facebook loaded later");
        // Prefs outlive a manager, so both records are deleted to keep one round's matching from
        // influencing the next.
        Prefs::DeletePref(PrefName::FacebookAddFriendsCacheIds);
        Prefs::DeletePref(PrefName::FacebookAddFriendsStartTime);
        testing::ScriptedSocialPlatform facebook(SocialPlatform::Facebook);
        facebook.token = "fb-access";
        facebook.Authenticate([] {}, [] {});
        GameUser friendOnFacebook;
        friendOnFacebook.uid = "fb-1";
        facebook.user().friends.push_back(friendOnFacebook);
        // In this round Facebook finishes before the manager exists, so the manager has to look at
        // the platform's state and cannot rely on hearing the event.
        if (facebookFirst) facebook.OnFriendsLoaded(true);
        FriendsManager& manager_ = Make(&facebook);
        server.Answer("GetFriends", R"({"friendIds":[],"friendsMax":50})");
        manager_.SetLocalUser(&user);
        ASSERT_TRUE(StepUntil([&] { return manager_.friendsLoaded(); }));
        // The server keeps the calls of the first round, so each round counts from its own
        // starting value.
        const size_t matchedBefore = CallsOf("AddFriendsWithFacebook");
        if (!facebookFirst) {
            // Gives a call made too early 0.4 seconds to show up.
            Frames(20);
            EXPECT_EQ(CallsOf("AddFriendsWithFacebook"), matchedBefore) << "not before Facebook has its friends";
            facebook.OnFriendsLoaded(true);
        }
        ASSERT_TRUE(StepUntil([&] { return CallsOf("AddFriendsWithFacebook") == matchedBefore + 1; }));
        testing::RecordedCall call;
        // The last match wins, which is the call of the current round.
        for (const auto& made : server.Calls())
            if (made.function == "AddFriendsWithFacebook") call = made;
        EXPECT_EQ(call.Get("facebookToken").AsString(), "fb-access");
        const JsonValue ids = call.Get("facebookIds");
        // Must stop the test on failure, because the next line reads the first element.
        ASSERT_EQ(ids.AsArray().size(), 1u);
        EXPECT_EQ(ids.AsArray()[0].AsString(), "fb-1");
        // The platform is a local of the loop body and the manager holds a pointer to it, so the
        // manager has to go before the body ends.
        friends->Destroy();
        friends.reset();
    }
}

TEST_F(FriendsManagerTest, TheOldFriendListIsMigratedOnceAndItsPendingInvitersAccepted) {
    FriendsItemDescription legacy;
    legacy.id = 20090;
    auto item = std::dynamic_pointer_cast<FriendsItem>(legacy.CreateItem());
    ASSERT_NE(item, nullptr);
    // Three cases meet here: bob is an old friend with an invite, dan an old friend without one,
    // and eve sends an invite without being an old friend.
    item->friendIds = {"bob", "dan"};
    user.AddItem(item);
    FriendsManager& manager_ = Make();
    StartLocalServer();
    localServer.CreateFriendInviteMessage("bob");
    localServer.CreateFriendInviteMessage("eve");
    Frames();
    // Copied out now, because accepting removes the invite and the local server chose its message
    // id.
    FriendInvite bobsInvite;
    ASSERT_TRUE(manager_.friendsModel().TryGetFriendInvite("bob", bobsInvite));
    server.Answer("GetFriends", R"({"friendIds":[],"friendsMax":50})");
    manager_.SetLocalUser(&user);
    // The item is removed inside SetLocalUser, before any answer, so giving the same user again
    // finds nothing to migrate.
    EXPECT_EQ(user.FindItem<FriendsItem>(), nullptr) << "the old item goes at once";
    EXPECT_TRUE(manager_.isMigratingLegacyFriends());
    ASSERT_TRUE(StepUntil([&] { return CallsOf("MigrateLegacyFriends") == 1; }));
    EXPECT_EQ(CallsOf("AcceptFriendInvite"), 0u) << "not before five seconds of game time";
    // At most 60 steps of 0.1 seconds pass, six seconds in all, which covers the five second wait
    // and still ends if the migration never does.
    for (int i = 0; i < 60 && manager_.isMigratingLegacyFriends(); ++i) engine.Step(0.1f);
    ASSERT_TRUE(StepUntil([&] { return CallsOf("AcceptFriendInvite") == 1; }));
    for (const auto& call : server.Calls()) {
        if (call.function == "AcceptFriendInvite") {
            EXPECT_EQ(call.Get("messageId").AsString(), bobsInvite.messageId);
        }
    }
    // Bob becomes a friend only when the answer to the accept is back, so seeing the call is not
    // enough.
    ASSERT_TRUE(StepUntil([&] { return manager_.friends().IsFriend("bob"); }));
    EXPECT_TRUE(manager_.friendsModel().HasFriendInvite("eve")) << "only the old friends' invites";

    // A user without the old item: no call and no routine.
    friends->Destroy();
    const size_t migrations = CallsOf("MigrateLegacyFriends");
    FriendsManager& again = Make();
    again.SetLocalUser(&user);
    // Can be checked without stepping, since the first migration set this flag within SetLocalUser
    // too.
    EXPECT_FALSE(again.isMigratingLegacyFriends());
    Frames(20);
    EXPECT_EQ(CallsOf("MigrateLegacyFriends"), migrations);
}

}  // namespace
}  // namespace friends_manager_test
}  // namespace brenmoor

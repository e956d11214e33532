// The Facebook sign-in platform over the Facebook layer and a loopback Graph server: sign-in
// from the session, friends, the app-request inbox and the profile cache.
#include <string>
#include <vector>

#include "FacebookGraphFixture.h"
#include "data/items/LocalUser.h"
#include "data/saves/prefs/SocialPrefs.h"
#include "social/facebook/FacebookSocialPlatformManager.h"

namespace brenmoor::testing {
namespace {

using Type = FacebookResponseType;

// Builds a friends answer with consecutive ids: Friends(2002, 2) holds 2002 and 2003, named F2002
// and F2003. A count of 0 gives an empty but valid list.
std::string Friends(int first, int count) {
    std::string json = R"({"data":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0) json += ",";
        json += R"({"id":")" + std::to_string(first + i) + R"(","first_name":"F)" + std::to_string(first + i) + "\"}";
    }
    return json + "]}";
}

struct FacebookPlatformTest : FacebookGraphFixture {
    FacebookPlatformTest() {
        // The friends text is looked up at each request, so a test can replace friendsAnswer
        // between two loads without setting a new handler.
        Answer([this](const std::string& target) {
            if (target.rfind("/me?fields=", 0) == 0)
                return GraphAnswer{200, R"({"id":"1001","first_name":"Ada","picture":{"data":{"url":"https://p.invalid/a.jpg"}}})"};
            if (target.rfind("/me/friends", 0) == 0) return GraphAnswer{200, friendsAnswer};
            if (target.rfind("/me/apprequests", 0) == 0)
                return GraphAnswer{200, R"({"data":[{"id":"11_22","from":{"id":"2002","first_name":"Bo"},"data":"17"}]})"};
            return GraphAnswer{404, ""};
        });
    }
    // Kept out of the fixture's constructor because the manager starts signing in while it is
    // being built: a test has to call SignIn first if it wants a session.
    void Make() {
        // The subscriptions follow construction, so an attempt that already fails in there leaves
        // no entry in the lists below. Such a test has to ask the manager for its state.
        manager = std::make_unique<FacebookSocialPlatformManager>(nullptr);
        subscriptions.push_back(manager->AuthenticationEvent.Subscribe(
            [this](bool success, const LoginNodePtr& node) { authentications.emplace_back(success, node); }));
        subscriptions.push_back(manager->FriendsLoadedEvent.Subscribe([this](bool ok) { friendsLoads.push_back(ok); }));
        subscriptions.push_back(manager->inboxLoadedEvent.Subscribe([this](bool ok) { inboxLoads.push_back(ok); }));
    }
    // The manager is destroyed here in the body, while the lists its event handlers write to still
    // exist. Tests that never reach Make leave it null.
    ~FacebookPlatformTest() override {
        if (manager) manager->Destroy();
        manager.reset();
    }
    size_t CountOf(const std::string& prefix) {
        size_t n = 0;
        for (const GraphRequest& r : Requests())
            if (r.target.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // Two friends, 2002 and 2003, unless a test replaces the text, which it does inside Locked
    // because the answer handler reads it.
    std::string friendsAnswer = Friends(2002, 2);
    std::unique_ptr<FacebookSocialPlatformManager> manager;
    std::vector<engine::Subscription> subscriptions;
    std::vector<std::pair<bool, LoginNodePtr>> authentications;
    // One entry per finished load, holding its outcome, so the size tells how many loads have
    // ended and the last entry how the latest went.
    std::vector<bool> friendsLoads;
    std::vector<bool> inboxLoads;
};

TEST_F(FacebookPlatformTest, SignsInFromTheSessionAndLoadsFriendsAndTheInbox) {
    // The user_friends permission is what allows the friends query here; the next test signs in
    // without it and gets a failed load.
    SignIn("1001", "public_profile,user_friends");
    Make();
    // A login notice while the profile query runs starts no second attempt.
    EXPECT_TRUE(manager->isAuthenticating());
    FacebookAccess::loginEvent.Invoke(true);
    ASSERT_TRUE(StepUntil([&] { return !authentications.empty() && !friendsLoads.empty() && !inboxLoads.empty(); }));
    // Leaves time for a second profile query to reach the server, so that the count of one below
    // means something.
    Settle();
    EXPECT_EQ(CountOf("/me?fields="), 1u);
    ASSERT_EQ(authentications.size(), 1u);
    EXPECT_TRUE(authentications[0].first);
    ASSERT_NE(authentications[0].second, nullptr);
    EXPECT_EQ(authentications[0].second->platformId(), "1001");
    // The node's user id and the token must belong to the same session: 1001 and user-token-1001.
    EXPECT_EQ(dynamic_cast<FacebookLoginNode*>(authentications[0].second.get())->access_token, "user-token-1001");
    EXPECT_TRUE(manager->isAuthenticated());
    EXPECT_EQ(manager->localGameUser().name, "Ada");
    EXPECT_EQ(manager->localGameUser().profileImageUrl.value_or(""), "https://p.invalid/a.jpg");
    EXPECT_EQ(friendsLoads, (std::vector<bool>{true}));
    EXPECT_EQ(manager->GetFriendIds(), (std::vector<std::string>{"2002", "2003"}));
    EXPECT_TRUE(manager->userCache().Contains("1001"));
    EXPECT_TRUE(manager->userCache().Contains("2003"));
    ASSERT_TRUE(manager->localGameUser().gifts.has_value());
    ASSERT_EQ(manager->localGameUser().gifts->size(), 1u);
    // The request's data text "17" is read as the item id, and the gift's sender comes from its
    // from entry.
    EXPECT_EQ(manager->localGameUser().gifts->front().itemId, 17);
    EXPECT_EQ(manager->localGameUser().gifts->front().sender.name, "Bo");
    // Signing in also saves the profile in the preferences under its id, apart from the cache in
    // memory.
    EXPECT_EQ(SocialPrefs::GetFacebookLocalUserNode<FacebookUserNode>("1001")->first_name.value_or(""), "Ada");
    EXPECT_EQ(CountOf("/me/friends?fields=id,first_name,last_name,picture&limit=100"), 1u);
}

TEST_F(FacebookPlatformTest, WithoutASessionOrFriendsPermissionItFailsCleanly) {
    Make();
    // Failed inside the constructor, at once.
    EXPECT_TRUE(manager->finishedAuthenticating());
    EXPECT_EQ(manager->loginNode(), nullptr);
    // Finished and authenticated are separate answers: after a failed attempt the first is true
    // and this one false.
    EXPECT_FALSE(manager->authenticated());
    EXPECT_FALSE(manager->isFriendsLoaded());
    EXPECT_EQ(RequestCount(), 0u);
    manager.reset();
    authentications.clear();
    friendsLoads.clear();
    // Make adds a fresh set of subscriptions, so the ones made for the first manager are dropped
    // before it runs again.
    subscriptions.clear();
    SignIn("1001", "public_profile");
    Make();
    ASSERT_TRUE(StepUntil([&] { return !authentications.empty(); }));
    EXPECT_TRUE(authentications[0].first);
    // Checked without another wait: the failed friends load has to be reported by the time the
    // sign-in is. It does not make the sign-in itself fail.
    EXPECT_EQ(friendsLoads, (std::vector<bool>{false})) << "no friends query without the permission";
    Settle();
    EXPECT_EQ(CountOf("/me/friends"), 0u);
}

TEST_F(FacebookPlatformTest, FriendsLoadsUpdateKnownFriendsAndStopAtTheLimitButCacheEveryProfile) {
    SignIn();
    Make();
    // The first load is started by the sign-in; the two that follow are asked for by the test.
    ASSERT_TRUE(StepUntil([&] { return friendsLoads.size() == 1; }));
    manager->LoadFriends();
    ASSERT_TRUE(StepUntil([&] { return friendsLoads.size() == 2; }));
    EXPECT_EQ(manager->localGameUser().friends.size(), 2u) << "the same friends twice are added once";
    // The ids run from 5000 to 5104, five more than the limit of 100 even with no friends already
    // known, so the last one cannot fit.
    Locked([&] { friendsAnswer = Friends(5000, 105); });
    manager->LoadFriends();
    ASSERT_TRUE(StepUntil([&] { return friendsLoads.size() == 3; }));
    EXPECT_EQ(manager->localGameUser().friends.size(), 100u);
    EXPECT_TRUE(manager->userCache().Contains("5104")) << "past the limit still cached";
    EXPECT_FALSE(manager->IsFriend("5104"));
    // A failed load keeps the friends.
    Answer([](const std::string&) { return GraphAnswer{500, ""}; });
    manager->LoadFriends();
    ASSERT_TRUE(StepUntil([&] { return friendsLoads.size() == 4; }));
    EXPECT_FALSE(friendsLoads.back());
    EXPECT_EQ(manager->localGameUser().friends.size(), 100u);
}

TEST_F(FacebookPlatformTest, InboxRequestsWithoutUsableDataOrIdsAreSkipped) {
    // No session here, so no inbox query of the manager's own can mix with the answer passed in
    // below.
    Make();
    // Apart from 1_1 and 1_9, each entry breaks one rule: data missing, empty, not a number or not
    // whole, no sender, a slash in the request id, a letter in the sender id. A bad entry is
    // dropped by itself, and the ones after it are still read.
    auto requests = ParseFacebookNode<FacebookRequestsNode>(R"({"data":[
        {"id":"1_1","from":{"id":"2002","first_name":"A"},"data":"17"},
        {"id":"1_2","from":{"id":"2002","first_name":"A"}},
        {"id":"1_3","from":{"id":"2002","first_name":"A"},"data":""},
        {"id":"1_4","from":{"id":"2002","first_name":"A"},"data":"x7"},
        {"id":"1_5","from":{"id":"2002","first_name":"A"},"data":"7.5"},
        {"id":"1_6","data":"3"},
        {"id":"1/7","from":{"id":"2002","first_name":"A"},"data":"4"},
        {"id":"1_8","from":{"id":"20a2","first_name":"A"},"data":"4"},
        {"id":"1_9","from":{"id":"2003","first_name":"B"},"data":"5"}]})");
    manager->OnFacebookInboxLoaded(Type::SUCCESS, std::shared_ptr<FacebookRequestsNode>(std::move(requests)));
    ASSERT_TRUE(manager->localGameUser().gifts.has_value());
    std::vector<std::string> ids;
    for (const Gift& gift : *manager->localGameUser().gifts) ids.push_back(gift.id + "=" + std::to_string(gift.itemId));
    EXPECT_EQ(ids, (std::vector<std::string>{"1_1=17", "1_9=5"}));
    // An error comes with a null node, so the result has to be looked at before the node is used.
    manager->OnFacebookInboxLoaded(Type::ERROR, nullptr);
    EXPECT_EQ(manager->localGameUser().gifts->size(), 2u) << "a failed load keeps the gifts";
    EXPECT_EQ(inboxLoads, (std::vector<bool>{true, false}));
}

TEST_F(FacebookPlatformTest, TrimUserCacheKeepsFriendsThePlayerAndRecentProfiles) {
    SignIn();
    Make();
    ASSERT_TRUE(StepUntil([&] { return friendsLoads.size() == 1; }));
    DateTime now = DateTime::Now();
    FacebookUserCache& cache = manager->userCache();
    // The cache reads its time from this local variable, so changing now ages the stored profiles
    // without any waiting.
    cache.clock = [&now] { return now; };
    auto store = [&](const std::string& id) {
        cache.Store(id, std::make_shared<FacebookUserInfo>(id, std::nullopt, std::nullopt, ""));
    };
    // All three are stored at the same moment and will be equally old when trimmed, so any
    // difference between them comes from who they are.
    for (const char* id : {"2002", "1001", "7001"}) store(id);
    now = now.Add(TimeSpan::FromMinutes(14));
    store("7002");
    now = now.Add(TimeSpan::FromMinutes(2));
    LocalUser player;
    player.facebookId = "1001";
    // At this point 7001 is 14 + 2 = 16 minutes old and goes, while 7002 is 2 minutes old and
    // stays. 2002 is as old as 7001 but is a friend, and 1001 is the player passed in.
    manager->TrimUserCache(&player);
    struct Case {
        const char* id;
        bool kept;
    };
    // 2003 was not stored by this test: the friends load put it in the cache, and it stays as a
    // friend.
    for (const Case& c : {Case{"2002", true}, Case{"1001", true}, Case{"7001", false}, Case{"7002", true},
                          Case{"2003", true}}) {
        EXPECT_EQ(cache.Contains(c.id), c.kept) << c.id;
    }
}

TEST_F(FacebookPlatformTest, ALogoutSignsOutAndEmptiesTheProfiles) {
    SignIn();
    Make();
    ASSERT_TRUE(StepUntil([&] { return !authentications.empty(); }));
    std::vector<SocialPlatform> logouts;
    engine::Subscription out = manager->LogoutEvent.Subscribe([&](SocialPlatform p) { logouts.push_back(p); });
    // The checks follow without an engine step, so the event, the emptied cache and the ended
    // session must all be in place when Logout returns.
    manager->Logout();
    EXPECT_EQ(logouts, (std::vector<SocialPlatform>{SocialPlatform::Facebook}));
    EXPECT_FALSE(manager->authenticated());
    EXPECT_EQ(manager->userCache().size(), 0u);
    EXPECT_FALSE(FacebookAccess::isSessionValid());
}

}  // namespace
}  // namespace brenmoor::testing

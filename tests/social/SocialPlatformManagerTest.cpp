/*
 * Drives the shared sign-in logic through a scripted platform and checks the order in which steps,
 * events and callbacks happen. The scripted platform writes its own steps into the same log as the
 * subscribers, so one list of strings shows how they interleave. Later tests sign in repeatedly on
 * one platform to see what survives a failure, a logout or a change of user. The rest covers
 * account linking, the friend limits and the fake platform, whose sign-ins end signed out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/items/BrenmoorLocalUser.h"
#include "social/platforms/FakeSocialPlatformManager.h"
#include "support/ScriptedSocialPlatform.h"

using namespace brenmoor;
using brenmoor::testing::ScriptedSocialPlatform;

namespace {

// Records the platform's events and the caller's callbacks into one log.
struct Watched {
    // The log must be declared before platform, which is handed its address, and the subscriptions
    // after platform, whose events they use. Members are initialised in the order of declaration,
    // so moving one of these lines can break the others.
    std::vector<std::string> log;
    ScriptedSocialPlatform platform{SocialPlatform::GooglePlay, &log};
    // The entry records both the result and whether a node came with it: a good sign-in gives
    // "auth:ok:node", a failed one "auth:fail:none".
    engine::Subscription auth = platform.AuthenticationEvent.Subscribe([this](bool success, const LoginNodePtr& node) {
        log.push_back(std::string("auth:") + (success ? "ok" : "fail") + (node ? ":node" : ":none"));
    });
    engine::Subscription out = platform.LogoutEvent.Subscribe([this](SocialPlatform) { log.push_back("logoutEvent"); });
    engine::Subscription friends =
        platform.FriendsLoadedEvent.Subscribe([this](bool ok) { log.push_back(ok ? "friends:ok" : "friends:fail"); });

    void SignIn() {
        platform.Authenticate([this] { log.push_back("onSuccess"); }, [this] { log.push_back("onError"); });
    }
};

TEST(SocialPlatformManager, EachSignInEndsInItsEventsAndCallbacksInOrder) {
    struct Case {
        const char* name;
        bool succeed;
        std::optional<std::string> token;
        std::vector<std::string> expected;
    };
    // Each row is the complete log of one attempt. An empty token and an absent one end alike: the
    // user is populated and friends are requested, but the attempt then turns into a logout and an
    // error, with no "auth" entry. In the failure row the token is set but plays no part, and the
    // failed friends report comes before the authentication event.
    const Case cases[] = {
        {"success", true, std::string("code"), {"authenticate", "populate", "friends", "auth:ok:node", "onSuccess"}},
        {"empty token",
         true,
         std::string(),
         {"authenticate", "populate", "friends", "logout", "logoutEvent", "onError"}},
        {"no token", true, std::nullopt, {"authenticate", "populate", "friends", "logout", "logoutEvent", "onError"}},
        {"failure", false, std::string("code"), {"authenticate", "friends:fail", "auth:fail:none", "onError"}},
    };
    for (const Case& c : cases) {
        // A new Watched for each case gives it an empty log and a platform without an earlier
        // sign-in.
        Watched w;
        w.platform.succeed = c.succeed;
        w.platform.token = c.token;
        w.SignIn();
        EXPECT_EQ(w.log, c.expected) << c.name;
        EXPECT_TRUE(w.platform.finishedAuthenticating()) << c.name;
        // A credential exists just when the platform succeeded and the token is present and not
        // empty. The presence test must come before the dereference, as reading an empty optional
        // is undefined.
        EXPECT_EQ(w.platform.loginNode() != nullptr, c.succeed && c.token && !c.token->empty()) << c.name;
        EXPECT_EQ(w.platform.authenticated(), c.succeed && c.token && !c.token->empty()) << c.name;
    }
}

TEST(SocialPlatformManager, AFailureKeepsTheSignInButDropsTheCredentialAndFriends) {
    Watched w;
    w.SignIn();
    // Friends are reported as loaded by hand, because signing in on the scripted platform merely
    // requests them. Without this line the last check would hold even if the failure cleared
    // nothing.
    w.platform.OnFriendsLoaded(true);
    ASSERT_TRUE(w.platform.isFriendsLoaded());
    w.platform.succeed = false;
    w.SignIn();
    EXPECT_TRUE(w.platform.authenticated()) << "a failure does not change the signed-in flag";
    EXPECT_EQ(w.platform.loginNode(), nullptr);
    EXPECT_FALSE(w.platform.isFriendsLoaded());
}

TEST(SocialPlatformManager, ALogoutKeepsTheOldCredentialReadable) {
    Watched w;
    w.SignIn();
    // Holding a copy of the pointer lets the later check ask for the very same node, not just for
    // one that is not null. The local user, in contrast, is emptied by the logout.
    const LoginNodePtr node = w.platform.loginNode();
    w.platform.Logout();
    EXPECT_FALSE(w.platform.authenticated());
    EXPECT_EQ(w.platform.loginNode(), node);
    EXPECT_TRUE(w.platform.localGameUser().uid.empty());
}

TEST(SocialPlatformManager, TheCredentialMayComeLaterAndTheAttemptStaysOpenUntilThen) {
    Watched w;
    // With the token held back, the attempt stops after the friends request. The signed-in flag is
    // already true while the attempt is unfinished, so the two flags must not be taken for one
    // another. Deliver then hands over the token and completes the attempt.
    w.platform.holdToken = true;
    w.SignIn();
    EXPECT_TRUE(w.platform.authenticated());
    EXPECT_FALSE(w.platform.finishedAuthenticating());
    EXPECT_EQ(w.log.back(), "friends");
    w.platform.Deliver();
    EXPECT_TRUE(w.platform.finishedAuthenticating());
    EXPECT_EQ(w.log.back(), "onSuccess");
}

TEST(SocialPlatformManager, TheMirrorLoadsForANewPlatformUserOnly) {
    Watched w;
    int loaded = 0;
    // The handler is added once and is used up by the first load. That is why loaded stays at 1 at
    // the end although loadCount reaches 2.
    w.platform.remoteAchievementsLoadedEvent.Add([&](bool) { ++loaded; });
    w.SignIn();
    EXPECT_EQ(w.platform.achievements.loadCount, 1) << "a first sign-in loads for the new uid";
    EXPECT_EQ(loaded, 1);
    // The friend is planted as a marker: it survives if the second sign-in keeps the user object's
    // contents and disappears if the user is populated afresh.
    w.platform.user().friends.push_back(GameUser{});
    w.SignIn();
    EXPECT_EQ(w.platform.achievements.loadCount, 1) << "the same user signing in again loads nothing";
    EXPECT_EQ(w.platform.localGameUser().friends.size(), 1u) << "and keeps its user";

    // The flag and the new uid are set together so that the platform reports a change of user and
    // also has a different id to show for it.
    w.platform.differentUser = true;
    w.platform.uid = "gp-2";
    w.SignIn();
    EXPECT_EQ(w.platform.achievements.loadCount, 2);
    EXPECT_TRUE(w.platform.localGameUser().friends.empty()) << "another user's sign-in drops the friends";
    EXPECT_EQ(w.platform.localGameUser().uid, "gp-2");
    EXPECT_EQ(loaded, 1) << "each subscription of the one-shot event serves one load";
}

TEST(SocialPlatformManager, LinkedMeansTheStoredIdEqualsThePlatformUser) {
    Watched w;
    BrenmoorLocalUser user;
    // Before any sign-in the stored id and the platform's uid are both empty and would compare
    // equal, so an empty id has to be ruled out separately.
    EXPECT_FALSE(w.platform.IsAuthenticatedAndLinked(&user)) << "an empty stored id is no link, even with no uid";
    w.SignIn();
    EXPECT_FALSE(w.platform.IsLinked(&user));
    // Linking writes the platform user's uid into the id field that belongs to this platform, here
    // googleId, and IsLinked compares against that field afterwards.
    w.platform.SetPlatformId(&user);
    EXPECT_EQ(user.googleId, "gp-1");
    EXPECT_TRUE(w.platform.IsLinked(&user));
    EXPECT_TRUE(w.platform.IsAuthenticatedAndLinked(&user));
    user.googleId = "gp-other";
    EXPECT_FALSE(w.platform.IsAuthenticatedAndLinked(&user));
    EXPECT_FALSE(w.platform.IsLinked(nullptr));
}

// The flag decides which of the two friend limits the entry counts against.
GameUser Friend(const std::string& uid, bool isAppUser) {
    GameUser user;
    user.uid = uid;
    user.isAppUser = isAppUser;
    return user;
}

TEST(SocialPlatformManager, FriendsBeyondTheLimitsAreDropped) {
    LocalGameUser user;
    // Each loop offers one friend more than its limit. Of p0 to p100 the first 100 fit and p100 is
    // dropped; of n0 to n400 the first 400 fit, so n399 is the last one kept. The limits are
    // separate, which gives 500 friends in total.
    for (int i = 0; i < 101; ++i) user.TryToAddFriend(Friend("p" + std::to_string(i), true));
    for (int i = 0; i < 401; ++i) user.TryToAddFriend(Friend("n" + std::to_string(i), false));
    EXPECT_EQ(user.playingFriendCount, 100);
    EXPECT_EQ(user.nonplayingFriendCount, 400);
    EXPECT_EQ(user.friends.size(), 500u);
    EXPECT_EQ(user.GetFriend("p100"), nullptr);
    EXPECT_NE(user.GetFriend("n399"), nullptr);
}

TEST(FakeSocialPlatformManager, EverySignInEndsSignedOutAfterItsFriendsLoad) {
    FakeSocialPlatformManager fake;
    std::vector<std::string> log;
    engine::Subscription a =
        fake.AuthenticationEvent.Subscribe([&](bool, const LoginNodePtr&) { log.push_back("auth"); });
    // The user and the friends are checked inside the handler because the logout that follows
    // empties the local user; after Authenticate returns the uid is already gone.
    engine::Subscription f = fake.FriendsLoadedEvent.Subscribe([&](bool ok) {
        log.push_back(ok ? "friends:ok" : "friends:fail");
        EXPECT_EQ(fake.localGameUser().name, "Local Player");
        EXPECT_EQ(fake.GetFriendIds().size(), 10u);
        EXPECT_EQ(fake.GetFriendIds().front(), "Dummy 0");
    });
    engine::Subscription o = fake.LogoutEvent.Subscribe(
        [&](SocialPlatform p) { log.push_back(p == SocialPlatform::Fake ? "logout:Fake" : "?"); });
    EXPECT_FALSE(fake.finishedAuthenticating()) << "nothing is started at construction";
    fake.Authenticate(nullptr, [&] { log.push_back("onError"); });
    // The log has no "auth" entry: the attempt loads its friends, logs out and then reports an
    // error to the caller. The success callback may be null here, as this path does not need it.
    EXPECT_EQ(log, (std::vector<std::string>{"friends:ok", "logout:Fake", "onError"}));
    EXPECT_FALSE(fake.authenticated());
    EXPECT_TRUE(fake.localGameUser().uid.empty());
    ASSERT_NE(fake.remoteAchievements(), nullptr);
    EXPECT_TRUE(fake.remoteAchievements()->ready()) << "the null mirror loaded during the attempt";
}

TEST(FakeSocialPlatformManager, LoginReportsTheBaseErrorText) {
    FakeSocialPlatformManager fake;
    std::string error;
    // The attempt gives no reason of its own for failing, so Login passes on the general text.
    fake.Login(nullptr, [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "Unknown Error");
}

}  // namespace

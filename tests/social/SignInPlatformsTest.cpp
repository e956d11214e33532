// Google Play Games, Game Center and Sign in with Apple over their scripted layers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "core/app/GameActionQueue.h"
#include "data/saves/Prefs.h"
#include "engine/Preferences.h"
#include "engine/platform/CredentialVault.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "social/platforms/AppleSignInSocialPlatformManager.h"
#include "social/platforms/GameCenterSocialPlatformManager.h"
#include "social/platforms/GooglePlayGameServicesSocialPlatformManager.h"
#include "support/EngineTestSupport.h"
#include "support/ScopedTempDir.h"
#include "ui/menus/MenuGameActions.h"

namespace brenmoor::testing {
namespace {

// What a manager reported, in order.
struct Reports {
    std::vector<std::string> events;
    std::vector<engine::Subscription> subscriptions;
    // The callbacks capture this and append to the events of this very object, so a Reports must
    // stay at one address once Watch has run. Keeping the subscriptions beside the log gives both
    // the same lifetime. A report without a login node is written with "-" in place of the
    // platform id, so a failure reads "auth false -".
    void Watch(SocialPlatformManager& manager) {
        subscriptions.push_back(manager.AuthenticationEvent.Subscribe([this](bool ok, const LoginNodePtr& node) {
            events.push_back(std::string(ok ? "auth true " : "auth false ") + (node ? node->platformId() : "-"));
        }));
        subscriptions.push_back(
            manager.LogoutEvent.Subscribe([this](SocialPlatform) { events.push_back("logout"); }));
    }
};

// The order of the members matters: dir comes before store because the preferences are built from
// its path. The constructor body runs after both exist, so Prefs can be given the address of a
// finished store.
struct SignInPlatformsTest : engine::testing::EngineTest {
    SignInPlatformsTest() {
        Prefs::Attach(&store);
        CoroutineManager::ClearDestroyed();
    }
    // A destructor body runs before the members are destroyed, so Prefs lets go of the store while
    // it still exists and the next test does not inherit a dangling pointer.
    ~SignInPlatformsTest() override { Prefs::Attach(nullptr); }
    ScopedTempDir dir{"sign-in-platforms"};
    engine::Preferences store{dir.path()};
    GameActionQueue queue;
};

TEST_F(SignInPlatformsTest, GooglePlayReportsAnAnswerThatComesLaterAsAFailureFirst) {
    GooglePlayGamesPlatform platform;
    platform.signInSucceeds = true;
    platform.signedInId = "gp-7";
    platform.signedInName = "Gwen";
    platform.serverAuthCode = "code-1";
    // With answers held, a request returns without its result, and each AnswerPending call later
    // releases one of them. This is what separates the moment of asking from the moment of
    // answering.
    platform.holdAnswers = true;
    // Signed in when made: the platform has not answered inside the call.
    GooglePlayGameServicesSocialPlatformManager manager(&queue, &platform);
    // The attempt made by the constructor is over before anyone can subscribe, so its failure can
    // be read from the manager's state but not from Reports.
    EXPECT_TRUE(manager.finishedAuthenticating()) << "reported failed at once";
    EXPECT_EQ(manager.loginNode(), nullptr);
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"Activate", "Authenticate"}));
    EXPECT_TRUE(platform.debugLogging);
    Reports reports;
    reports.Watch(manager);
    // One sign-in needs two answers here, first the user and then the server code. The log is
    // compared after both, and it must hold a single success although two answers came in.
    platform.AnswerPending();  // the sign-in
    platform.AnswerPending();  // the server authorisation code
    EXPECT_EQ(reports.events, (std::vector<std::string>{"auth true gp-7"}));
    auto* node = dynamic_cast<GooglePlayLoginNode*>(manager.loginNode().get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->authCode, "code-1");
    EXPECT_EQ(node->googleId, "gp-7");
    EXPECT_EQ(manager.localGameUser().name, "Gwen");
    EXPECT_FALSE(manager.isFriendsLoaded());
    // Once the platform has answered, a new attempt waits for its answer only.
    manager.Authenticate(nullptr, nullptr);
    // The count must still be 1 before the platform answers. The attempt made at construction was
    // counted as failed straight away, and an early failure of that kind here would make it 2. The
    // two answers that follow bring the one new report.
    EXPECT_EQ(reports.events.size(), 1u);
    platform.AnswerPending();
    platform.AnswerPending();
    EXPECT_EQ(reports.events.size(), 2u);

    // A platform that answers inside the call gives exactly one report.
    GooglePlayGamesPlatform inside;
    inside.signInSucceeds = true;
    inside.signedInId = "gp-8";
    inside.serverAuthCode = "code-2";
    GooglePlayGameServicesSocialPlatformManager other(&queue, &inside);
    Reports more;
    // The attempt made at construction ended before this subscription, so what is logged belongs
    // to the explicit Authenticate call below.
    more.Watch(other);
    other.Authenticate(nullptr, nullptr);
    EXPECT_EQ(more.events, (std::vector<std::string>{"auth true gp-8"}));
}

TEST_F(SignInPlatformsTest, GooglePlaySignInAndOutOnlyQueueTips) {
    GooglePlayGamesPlatform platform;
    platform.signInSucceeds = true;
    platform.signedInId = "gp-7";
    // Answers are not held in this test, so the manager is already signed in when the constructor
    // returns. Login and Logout are therefore both tried on a signed-in manager.
    GooglePlayGameServicesSocialPlatformManager manager(&queue, &platform);
    Reports reports;
    reports.Watch(manager);
    bool succeeded = false;
    // Login calls its success callback before it returns. The error callback would fail the test
    // if it ran, and the empty event log further down shows that Login raised no authentication
    // event either.
    manager.Login([&] { succeeded = true; }, [](const std::string&) { FAIL(); });
    EXPECT_TRUE(succeeded);
    manager.Logout();
    EXPECT_TRUE(manager.authenticated()) << "still signed in";
    // Looks through the queued actions for a tip with the given title. The cast gives null for
    // actions of another type, so the null test has to come before title is read.
    auto tip = [this](const char* key) {
        return queue.HasGameAction([key](IGameAction* action) {
            auto* shown = dynamic_cast<const ShowGooglePlayUnavailableAction*>(action);
            return shown != nullptr && shown->title == key;
        });
    };
    EXPECT_TRUE(tip("GooglePlayLoginTip"));
    EXPECT_TRUE(tip("GooglePlayLogoutTip"));
    EXPECT_TRUE(reports.events.empty()) << "no logout event";
    // Without a user there is no id to give, and the answer is an empty optional, not an empty
    // string.
    EXPECT_EQ(manager.GetPlatformId(nullptr), std::nullopt);
}

TEST_F(SignInPlatformsTest, GameCenterFailsAtOnceOffIosAndTimesOutOnIos) {
    GameCenterPlatform android;
    {
        std::unique_ptr<GameCenterSocialPlatformManager> manager;
        Reports reports;
        // The failure is raised inside the constructor: visible through its state.
        manager = std::make_unique<GameCenterSocialPlatformManager>(&queue, &android);
        EXPECT_TRUE(manager->finishedAuthenticating());
        EXPECT_EQ(manager->loginNode(), nullptr);
        EXPECT_TRUE(android.calls.empty()) << "the platform is not asked";
    }
    GameCenterPlatform ios;
    // On iOS the platform is asked, and holding its answer leaves the time-out as the one thing
    // that can end the attempt.
    ios.isIOS = true;
    ios.holdAnswers = true;
    GameCenterSocialPlatformManager manager(&queue, &ios);
    Reports reports;
    reports.Watch(manager);
    engine.StepFrames(240, 0.02f);  // 4.8 s
    EXPECT_TRUE(reports.events.empty());
    // Another 20 steps of 0.02 s bring the total from 4.8 s to 5.2 s, so the two checks place the
    // time-out between those times without depending on the exact frame.
    engine.StepFrames(20, 0.02f);
    EXPECT_EQ(reports.events, (std::vector<std::string>{"auth false -"}));
    manager.ReAuthenticate();
    EXPECT_TRUE(manager.isTimeoutRunning()) << "a new attempt, a new time-out";
    // The clock starts afresh with the new attempt: 260 steps of 0.02 s are 5.2 s again, enough
    // for a second failure to join the first.
    engine.StepFrames(260, 0.02f);
    EXPECT_EQ(reports.events.size(), 2u);
}

TEST_F(SignInPlatformsTest, GameCenterTreatsA76By76PictureAsNone) {
    // The 75 by 76 case shows that both sides must match before a picture is dropped; one side of
    // 76 is not enough.
    for (auto [w, h, kept] : {std::tuple{76, 76, false}, std::tuple{75, 76, true}, std::tuple{64, 64, true}}) {
        GameUser platformUser;
        platformUser.name = "P";
        platformUser.profileImage = engine::Texture::FromBitmap(engine::Bitmap(w, h));
        GameUser made;
        GameCenterSocialPlatformManager::PopulateGameUser(made, platformUser, "gc-1");
        EXPECT_EQ(made.profileImage != nullptr, kept) << w << "x" << h;
        // The uid comes from the separate argument: platformUser was given a name and a picture
        // but no uid.
        EXPECT_EQ(made.uid, "gc-1");
    }
}

TEST_F(SignInPlatformsTest, ARevokedAppleCredentialFailsAndTheStoredUserIsAskedAgainNextTime) {
    AppleSignInPlugin plugin;
    plugin.loginAnswer.userInfo = AppleSignInUserInfo{"apple-1", "a@b.invalid", "Ann", "id-token-1", "", 0};
    {
        // This manager lives in its own block so that it is gone before the later ones are made.
        // What they know of the user then comes from the stored record, not from a live manager.
        AppleSignInSocialPlatformManager manager(&queue, &plugin);
        EXPECT_TRUE(plugin.calls.empty()) << "not available here: no sign-in when made";
        // The starting text differs from any message expected here, so finding it unchanged after
        // Login proves that the error callback did not run.
        std::string error = "unset";
        manager.Login(nullptr, [&](const std::string& text) { error = text; });
        EXPECT_TRUE(manager.authenticated());
        ASSERT_NE(manager.loginNode(), nullptr);
        EXPECT_EQ(dynamic_cast<AppleSignInLoginNode*>(manager.loginNode().get())->idToken, "id-token-1");
        EXPECT_EQ(error, "unset");
    }
    // The raw read returns the text as it lies in the preferences, which is where sealing has to
    // show. Reading through StoredUser would not reveal it.
    const std::string stored = Prefs::RawGetString(AppleSignInSocialPlatformManager::USER_INFO_KEY, "");
    EXPECT_TRUE(engine::CredentialVault::IsProtected(stored)) << "the identity token is sealed at rest";

    struct Case {
        AppleCredentialState state;
        bool signedIn;
    };
    // The order of the cases is part of the test. Authorized comes last and succeeds without a new
    // Login, which works because the two refusals before it left the stored record in place.
    for (const Case& c : {Case{AppleCredentialState::Revoked, false}, Case{AppleCredentialState::NotFound, false},
                          Case{AppleCredentialState::Authorized, true}}) {
        plugin.credentialStates["apple-1"] = c.state;
        AppleSignInSocialPlatformManager manager(&queue, &plugin);
        Reports reports;
        reports.Watch(manager);
        manager.Authenticate(nullptr, nullptr);
        EXPECT_EQ(manager.authenticated(), c.signedIn);
        // A refused credential and a good one both end in an authentication event. The last entry
        // is compared, so the check is about how the attempt ended.
        EXPECT_EQ(reports.events.back(), c.signedIn ? "auth true apple-1" : "auth false -");
        EXPECT_TRUE(AppleSignInSocialPlatformManager::StoredUser().has_value()) << "the record stays";
    }
    AppleSignInSocialPlatformManager manager(&queue, &plugin);
    Reports reports;
    reports.Watch(manager);
    // This manager has not signed in itself, yet Logout still raises its event and removes the
    // record that the refusals had kept.
    manager.Logout();
    EXPECT_EQ(reports.events, (std::vector<std::string>{"logout"}));
    EXPECT_FALSE(AppleSignInSocialPlatformManager::StoredUser().has_value());
    // A failed interactive login forgets the stored user and hands on the plugin's text.
    plugin.loginAnswer = {AppleCredentialState::NotFound, std::nullopt, "cancelled"};
    std::string error;
    manager.Login(nullptr, [&](const std::string& text) { error = text; });
    EXPECT_EQ(error, "cancelled");
}

}  // namespace
}  // namespace brenmoor::testing

// Facebook on the start-up road, through the root and the offline backend, against a loopback
// server answering as the Graph API: a returning player whose phone holds the Facebook session
// is signed in, friends and app requests load and the identity is linked to the account; with
// no network the sign-in fails cleanly and the game plays on.
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "StartupFixture.h"
#include "backend/requests/WebService.h"
#include "core/app/BuildSettings.h"
#include "core/app/ThreadDispatcher.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/http/CurlHttpClient.h"
#include "services/ads/AdPrivacyManager.h"
#include "social/AccountManager.h"
#include "social/NameInputField.h"
#include "social/facebook/FacebookAccess.h"
#include "social/facebook/FacebookSocialPlatformManager.h"
#include "support/LoopbackHttpServers.h"
#include "data/nodes/ISocialEntry.h"
#include "engine/ui/Text.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor::testing {
namespace {

// A player as a leaderboard row names one.
struct FacebookBadgeEntry final : ISocialEntry {
    // The strings come in by value and are moved into place, so a table of cases can build entries
    // from literals.
    FacebookBadgeEntry(std::string user, std::string game, std::string facebook, bool use)
        : userId(std::move(user)), name(std::move(game)), facebookId(std::move(facebook)), useName(use) {}
    std::string userId, name, facebookId;
    bool useName = false;
    const AvatarDescription* avatar() const override { return nullptr; }
    const FlagDescription* flag() const override { return nullptr; }
    std::string GetUserId() const override { return userId; }
    std::string GetName() const override { return name; }
    bool GetUseFacebookAvatar() const override { return false; }
    bool GetUseFacebookName() const override { return useName; }
    std::string GetFacebookId() const override { return facebookId; }
};

// Each test calls ReturningFacebookPlayer first, then Launch, then spins frames until the awaited
// state appears. The server and the HTTP client are already in place by then, since the
// constructor sets them up.
struct FacebookStartup : Startup {
    FacebookStartup() {
        BackendStandIn::Set(nullptr);
        // The Facebook access and the SDK store are shared by the whole process, so both are
        // emptied here and again in the destructor. Otherwise a session from one test would sign
        // the player in during the next.
        FacebookAccess::Shutdown();
        FacebookSdkStore::Shared().Reset();
        // One pattern takes every GET path. The handler runs on a server thread, not on the
        // test's, which is why it touches only the request, the response and the guarded list.
        graph.server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                // The path comes without its query string, so the comparisons below match whatever
                // parameters a call carries. It is noted before an answer is chosen, so paths
                // answered with 404 are listed too.
                asked.push_back(request.path);
            }
            if (request.path == "/me") {
                response.set_content(R"({"id":"1001","first_name":"Ada"})", "application/json");
            } else if (request.path == "/me/friends") {
                // The second friend has no last name, which covers a missing field in the answer.
                // The order matters as well: the sign-in test expects the ids as 2002, then 2003.
                response.set_content(R"({"data":[{"id":"2002","first_name":"Bo","last_name":"Lind"},{"id":"2003","first_name":"Cy"}]})",
                                     "application/json");
            } else if (request.path == "/2002") {
                response.set_content(R"({"id":"2002","first_name":"Bo","last_name":"Lind"})", "application/json");
            } else if (request.path == "/3003") {
                response.set_content(R"({"id":"3003","first_name":"Eve","last_name":"Stone"})", "application/json");
            } else if (request.path == "/me/apprequests") {
                // The data field is a string holding a number; the sign-in test expects it to
                // become one gift with itemId 42.
                response.set_content(R"({"data":[{"id":"5_6","from":{"id":"2002","first_name":"Bo"},"data":"42"}]})",
                                     "application/json");
            } else {
                // Picture requests such as /1001/picture end here. The tests check that the
                // picture was asked for, not that an image arrived.
                response.status = 404;
            }
        });
        graph.Start();
        engine::HttpClientSettings settings;
        // The loopback server speaks plain HTTP, so the client has to be told to accept it.
        settings.allowPlainHttp = true;
        settings.defaultTimeoutSeconds = 5;
        // Answers go through the main-thread dispatcher, so game code sees them only while frames
        // run. A test that merely slept would wait in vain.
        settings.dispatcher = [](std::function<void()> call) { ThreadDispatcher::DispatchOnMainThread(std::move(call)); };
        WebService::SetHttpClient(std::make_shared<engine::CurlHttpClient>(settings));
    }
    ~FacebookStartup() override {
        FacebookAccess::Shutdown();
        FacebookSdkStore::Shared().Reset();
        WebService::SetHttpClient(nullptr);
        ::unsetenv("BRENMOOR_FACEBOOK_GRAPH_URL");
        // Reading the settings again after the variable is removed keeps the address of this
        // test's server out of later tests.
        BuildSettings::Reload();
    }

    // The player signed in to Facebook on an earlier run: the phone's Facebook app holds the
    // session and the game its login record.
    void ReturningFacebookPlayer(const std::string& graphUrl) {
        ::setenv("BRENMOOR_FACEBOOK_GRAPH_URL", graphUrl.c_str(), 1);
        // The variable takes effect through this reload, so it comes after the setenv and before
        // the launch.
        BuildSettings::Reload();
        FacebookLoginNode login;
        login.user_id = "1001";
        login.access_token = "user-token-1001";
        login.permissions = "public_profile,user_friends";
        // The same login goes into both the SDK store and the game's cache, so the two agree on
        // user, token and permissions.
        FacebookSdkStore::Shared().session = login;
        Prefs::OpenStore(dataDir);
        FacebookCache().SetLogin(login);
        FacebookCache().SetPermissions(
            *FacebookAccess::CreateFacebookPermissionsNode({"public_profile", "user_friends"}, "granted"));
    }
    // Gives null while there is no controller or when the platform manager is of another type, so
    // callers check it before use. It looks the manager up afresh on each call.
    static FacebookSocialPlatformManager* Facebook() {
        MainController* mc = MainController::instance;
        return mc ? dynamic_cast<FacebookSocialPlatformManager*>(mc->facebookPlatformManager) : nullptr;
    }
    // Frames with time for the loopback answers to come.
    bool RunWithNetworkUntil(const std::function<bool()>& done, int maxFrames = 600) {
        // The condition is tested before each frame and once more after the last, so a state
        // reached in the final frame still counts.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
            // Sleeping gives the network threads real time between frames. With the default 600
            // frames the sleeps alone come to at least 1.2 seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Guards the list below, which the server thread fills while the test may be reading it.
    std::mutex mutex;
    std::vector<std::string> asked;
    // Last, so that it stops before what its handler touches goes.
    LoopbackHttpServer graph;
};

TEST_F(FacebookStartup, AReturningPlayerIsSignedInWithFriendsAndRequestsAndTheIdentityIsLinked) {
    ReturningFacebookPlayer(graph.Url(""));
    Launch();
    ASSERT_TRUE(RunWithNetworkUntil(AtMainMenu));
    ASSERT_NE(Facebook(), nullptr) << "the factory makes the Facebook manager";
    MainController* mc = MainController::instance;
    // Friends, inbox and identity link come from separate steps that may finish in any order, so
    // the wait covers them all. The localUser check stands before the read of its id because the
    // user may still be null.
    ASSERT_TRUE(RunWithNetworkUntil([&] {
        return Facebook()->isFriendsLoaded() && Facebook()->IsInboxReady() && mc->localUser &&
               mc->localUser->facebookId == "1001";
    }));
    EXPECT_TRUE(Facebook()->isAuthenticated());
    EXPECT_EQ(Facebook()->username(), "Ada");
    EXPECT_EQ(Facebook()->GetFriendIds(), (std::vector<std::string>{"2002", "2003"}));
    ASSERT_EQ(Facebook()->localGameUser().gifts->size(), 1u);
    EXPECT_EQ(Facebook()->localGameUser().gifts->front().itemId, 42);
    EXPECT_NE(mc->accountManager->FindSocialPlatform(SocialPlatform::GooglePlay), nullptr)
        << "and the Google Play Games manager";
    // The player's consent reaches Facebook.
    AppLauncher::adPrivacyManager()->ConsentChangedEvent().Invoke(true);
    const std::vector<std::string>& calls = FacebookSdkStore::Shared().calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetAdvertiserTrackingEnabled true"), calls.end());
    // Neither the player's token nor the application's (in picture addresses) is logged.
    for (const auto& record : log.Records()) {
        EXPECT_EQ(record.message.find("user-token-1001"), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("access_token="), std::string::npos) << record.message;
    }
    // The server is still running, so the list is locked while it is searched. The lock ends with
    // the test body, before the fixture stops the server, so a handler waiting for it can finish.
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/me/friends"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/1001/picture"), asked.end()) << "the player's picture downloads";
}

TEST_F(FacebookStartup, TheNameFieldShowsTheFacebookNameAndStoresTheEditedOne) {
    ReturningFacebookPlayer(graph.Url(""));
    Launch();
    ASSERT_TRUE(RunWithNetworkUntil([] {
        MainController* now = MainController::instance;
        return AtMainMenu() && Facebook() != nullptr && Facebook()->isAuthenticated() && now->localUser &&
               now->localUser->facebookId == "1001";
    }));
    MainController* mc = MainController::instance;
    PlayerProfileItem* profile = mc->localUser->playerProfileItem();
    ASSERT_NE(profile, nullptr);
    // Set before the field is created, so that the field starts out showing the Facebook name.
    profile->useFacebookName = true;
    // The field takes the user, the Facebook manager and the limit of the shipped configuration;
    // the player's own profile is in the Facebook cache since the sign-in: "{first} {last}".
    engine::GameObject* object = engine::GameObject::Create("NameInput");
    object->AddComponent<engine::InputField>();
    auto* field = object->AddComponent<NameInputField>();
    // The /me answer has no last name, so the pattern gives "Ada", a space and nothing more: four
    // characters.
    EXPECT_EQ(field->text(), "Ada ");
    EXPECT_EQ(field->characterLimit(), 19) << "raised while the Facebook name shows";
    int changes = 0;
    // Declared after the counter it refers to, so the subscription is destroyed first.
    engine::Subscription changed = profile->ChangeNameEvent.Subscribe([&] { ++changes; });
    // The argument is not what gets stored: the profile ends up with "Ada", the field's text
    // without its trailing space. The flag is cleared and the limit drops from 19 to 16, yet the
    // change event fires only once.
    field->OnEndEdit("Default");
    EXPECT_EQ(field->characterLimit(), 16);
    EXPECT_EQ(profile->name, "Ada");
    EXPECT_FALSE(profile->useFacebookName);
    EXPECT_EQ(changes, 1);
    engine::DestroyImmediate(object);
}

TEST_F(FacebookStartup, PlayerBadgesShowFacebookNamesAsTheSignedInPlayerMaySeeThem) {
    ReturningFacebookPlayer(graph.Url(""));
    Launch();
    ASSERT_TRUE(RunWithNetworkUntil(AtMainMenu));
    ASSERT_NE(Facebook(), nullptr);
    // Whether a player counts as a friend depends on the loaded list, so the badges wait for it.
    ASSERT_TRUE(RunWithNetworkUntil([&] { return Facebook()->isFriendsLoaded() && Facebook()->isAuthenticated(); }));
    // A friend is shown by full Facebook name whatever the flag says. For a stranger the flag
    // decides: 3003 is Eve Stone on the server and shows as "Eve" with it, and as "Game3" without
    // it.
    const struct {
        const char* what;
        FacebookBadgeEntry entry;
        const char* name;
    } cases[] = {
        {"a friend not using the Facebook name", {"u-2", "Game2", "2002", false}, "Bo Lind"},
        {"a stranger using it", {"u-3", "Game3", "3003", true}, "Eve"},
        {"a stranger not using it", {"u-3", "Game3", "3003", false}, "Game3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* object = engine::GameObject::Create("Badge");
        auto* label = object->AddComponent<engine::Text>();
        auto* badge = object->AddComponent<PlayerBadge>();
        badge->Initialize(label, &c.entry, false);
        // The name may need an answer from the server, so the label is polled. A miss is recorded
        // without leaving the loop, so the object is still destroyed and the other cases run.
        EXPECT_TRUE(RunWithNetworkUntil([&] { return label->text == c.name; }, 300)) << label->text;
        engine::DestroyImmediate(object);
    }
}

TEST_F(FacebookStartup, WithoutANetworkTheSignInFailsCleanlyAndTheGamePlaysOn) {
    // The fixture's own server is up but not used here: the address names a port on which nothing
    // listens.
    ReturningFacebookPlayer("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()));
    Launch();
    ASSERT_TRUE(RunWithNetworkUntil(AtMainMenu));
    ASSERT_NE(Facebook(), nullptr);
    // This turns true after a failure as well, so it ends the wait, and isAuthenticated then tells
    // the outcome.
    ASSERT_TRUE(RunWithNetworkUntil([] { return Facebook()->finishedAuthenticating(); }));
    EXPECT_FALSE(Facebook()->isAuthenticated());
    EXPECT_FALSE(Facebook()->isFriendsLoaded());
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->localUser, nullptr);
    EXPECT_EQ(mc->localUser->facebookId, "");
    // The main menu keeps running frames with nothing waiting on Facebook.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(AtMainMenu());
}

}  // namespace
}  // namespace brenmoor::testing

// The Facebook layer against a loopback Graph server: the exact requests, how answers are
// classified and parsed, what waits for initialisation, permissions and the record cache.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FacebookGraphFixture.h"
#include "engine/platform/CredentialVault.h"

namespace brenmoor::testing {
namespace {

using Type = FacebookResponseType;

// Each test gets a new fixture, with its own server, preference store and request list, so request
// counts start at zero.
struct FacebookAccessTest : FacebookGraphFixture {};

TEST_F(FacebookAccessTest, GraphRequestsGoToTheirExactPathsWithTheTokenInAHeader) {
    SignIn();
    struct Case {
        const char* name;
        std::function<void(bool& done)> send;
        const char* method;
        const char* target;
        const char* body;
    };
    // The targets are compared as raw text, so the order of the fields and of the query parameters
    // matters as well as their values.
    const Case cases[] = {
        {"permissions", [](bool& d) { FacebookAccess::QueryPermissions([&d](Type) { d = true; }); }, "GET",
         "/me/permissions", ""},
        {"basic info", [](bool& d) { FacebookAccess::QueryBasicInfo([&d](Type) { d = true; }); }, "GET",
         "/me?fields=id,first_name,last_name,gender,picture,birthday", ""},
        {"friends",
         [](bool& d) { FacebookAccess::GetFriends([&d](Type, std::shared_ptr<FacebookFriendsNode>) { d = true; }, 100); },
         "GET", "/me/friends?fields=id,first_name,last_name,picture&limit=100", ""},
        {"user",
         [](bool& d) { FacebookAccess::GetUser("2002", [&d](Type, std::shared_ptr<FacebookUserNode>) { d = true; }); },
         "GET", "/2002?fields=id,first_name,last_name,picture", ""},
        {"likes",
         [](bool& d) {
             FacebookAccess::GetLikeStatus("777", [&d](Type, std::shared_ptr<FacebookLikesNode>) { d = true; });
         },
         "GET", "/me/likes/777", ""},
        {"achievements",
         [](bool& d) {
             FacebookAccess::GetAchievements([&d](Type, std::shared_ptr<FacebookAchievementsNode>) { d = true; });
         },
         "GET", "/me/achievements?limit=1000&fields=data", ""},
        {"requests",
         [](bool& d) { FacebookAccess::GetRequests([&d](Type, std::shared_ptr<FacebookRequestsNode>) { d = true; }); },
         "GET", "/me/apprequests?fields=from.fields(id,first_name,picture),data", ""},
        {"score", [](bool& d) { FacebookAccess::PostScore(42, [&d](bool, Type) { d = true; }); }, "POST", "/me/scores",
         "score=42"},
        {"achievement post",
         [](bool& d) {
             // The address is percent-encoded as a form value. Left as they are, its own ? and =
             // would blur where the value begins and ends.
             FacebookAccess::PostAchievement("https://brenmoor.invalid/a?x=1", [&d](Type, const std::any&) { d = true; },
                                             {});
         },
         "POST", "/me/achievements", "achievement=https%3A%2F%2Fbrenmoor.invalid%2Fa%3Fx%3D1"},
    };
    // The same empty object answers every target, because this test looks only at what was sent.
    Answer([](const std::string&) { return GraphAnswer{200, "{}"}; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is taken before each call, so a call that sent two requests would fail even if
        // the last one looked right.
        const size_t before = RequestCount();
        bool done = false;
        c.send(done);
        // Answers are handed over through the main thread queue, so the callback runs only while
        // frames are being stepped.
        ASSERT_TRUE(StepUntil([&] { return done; }));
        ASSERT_EQ(RequestCount(), before + 1);
        const GraphRequest sent = Requests().back();
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.target, c.target);
        EXPECT_EQ(sent.body, c.body);
        // Together with the exact target above, this shows that the token travels in the header
        // and not in the address.
        EXPECT_EQ(sent.authorization, "Bearer user-token-1001");
    }
    // A delete has no answer to wait for.
    FacebookAccess::DeleteRequest("123_456");
    // Nine cases and the delete make ten requests. With no callback to wait for, the server's own
    // count is the signal.
    ASSERT_TRUE(StepUntil([&] { return RequestCount() == std::size(cases) + 1; }));
    EXPECT_EQ(Requests().back().method, "DELETE");
    EXPECT_EQ(Requests().back().target, "/123_456");
}

TEST_F(FacebookAccessTest, AnswersAreClassifiedAndOnlySuccessGivesARecord) {
    SignIn();
    struct Case {
        const char* name;
        GraphAnswer answer;
        Type type;
        bool record;
    };
    // The error type in the body decides between OAUTH_ERROR and ERROR when the status is a
    // failure; a failure body that is not JSON counts as ERROR. With status 200 even an HTML page
    // is SUCCESS and yields a record, so a caller must not take a non-null record to mean that its
    // fields are filled.
    const Case cases[] = {
        {"friends page", {200, R"({"data":[{"id":"2002","first_name":"Ada"}]})"}, Type::SUCCESS, true},
        {"rejected token", {400, R"({"error":{"message":"bad","type":"OAuthException","code":190}})"}, Type::OAUTH_ERROR,
         false},
        {"other error body", {400, R"({"error":{"type":"GraphMethodException"}})"}, Type::ERROR, false},
        {"server failure", {500, "oops"}, Type::ERROR, false},
        {"not JSON", {200, "<html>"}, Type::SUCCESS, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each scripted answer is used up by one request, so every case sets its own just before
        // the call.
        Script({c.answer});
        std::optional<Type> type;
        std::shared_ptr<FacebookFriendsNode> record;
        FacebookAccess::GetFriends(
            [&](Type t, std::shared_ptr<FacebookFriendsNode> node) {
                type = t;
                record = node;
            },
            100);
        // The wait is on the type, since a failed call delivers a null record and would look the
        // same as no answer yet.
        ASSERT_TRUE(StepUntil([&] { return type.has_value(); }));
        EXPECT_EQ(*type, c.type);
        EXPECT_EQ(record != nullptr, c.record);
    }
}

TEST_F(FacebookAccessTest, WithoutANetworkEveryCallFailsAsError) {
    // The fixture has already installed a layer that points at its running server; that one is
    // taken down before another is installed with a different address.
    FacebookAccess::Shutdown();
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
    // The lambda holds its own shared pointer to the client, not a reference to the fixture's
    // member.
    auto source = [c = client] { return std::static_pointer_cast<engine::IHttpClient>(c); };
    FacebookAccess::Install(std::make_unique<FacebookWrapper>("1234", closed, source), std::make_unique<FacebookCache>());
    // The sign-in goes through the scripted dialog and needs no server, so it works although the
    // Graph address is closed.
    SignIn();
    std::optional<Type> type;
    std::shared_ptr<FacebookUserNode> record;
    FacebookAccess::GetUser("2002", [&](Type t, std::shared_ptr<FacebookUserNode> node) {
        type = t;
        record = node;
    });
    ASSERT_TRUE(StepUntil([&] { return type.has_value(); }));
    // No HTTP status exists here, and a refused connection is reported as the same ERROR as a 500
    // answer.
    EXPECT_EQ(*type, Type::ERROR);
    EXPECT_EQ(record, nullptr);
}

TEST_F(FacebookAccessTest, PostScoreSucceedsOnlyOnAnAnswerReadingTrue) {
    SignIn();
    struct Case {
        GraphAnswer answer;
        bool success;
    };
    // The whole body has to read true, in either case, and the status has to be a success. A JSON
    // object saying success is not enough, nor is the word true in a 500 answer.
    const Case cases[] = {{{200, "TRUE"}, true}, {{200, "true"}, true}, {{200, "false"}, false},
                          {{200, "{\"success\":true}"}, false}, {{500, "true"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.body + " " + std::to_string(c.answer.status));
        Script({c.answer});
        std::optional<bool> success;
        FacebookAccess::PostScore(1, [&](bool ok, Type) { success = ok; });
        ASSERT_TRUE(StepUntil([&] { return success.has_value(); }));
        EXPECT_EQ(*success, c.success);
    }
}

TEST_F(FacebookAccessTest, IdsFromOutsideAreOnlyDigitsAndElseMakeNoRequest) {
    SignIn();
    // The id becomes part of the request path: ../me would lead to another path and 1?fields=x
    // would add a query. The underscore is refused here too, although DeleteRequest accepts it
    // between digits, as in 123_456.
    for (const char* id : {"", "12a", "../me", "1?fields=x", "1 2", "1_2"}) {
        SCOPED_TRACE(id);
        std::optional<Type> type;
        std::shared_ptr<FacebookUserNode> record;
        FacebookAccess::GetUser(id, [&](Type t, std::shared_ptr<FacebookUserNode> node) {
            type = t;
            record = node;
        });
        // No frame has been stepped yet, so the callback must have run inside GetUser itself.
        // Callers have to expect it before the call returns.
        ASSERT_TRUE(type.has_value()) << "answered at once";
        EXPECT_EQ(*type, Type::ERROR);
        EXPECT_EQ(record, nullptr);
    }
    for (const char* id : {"", "1/2", "me", "1_2&x"}) FacebookAccess::DeleteRequest(id);
    // DeleteRequest reports nothing back, so a request sent by mistake is given twenty frames to
    // reach the server before the count is read.
    Settle();
    EXPECT_EQ(RequestCount(), 0u);
}

TEST_F(FacebookAccessTest, ActionsAskedBeforeInitialisationRunOnceInOrderAfterOneStart) {
    FacebookAccess::Shutdown();
    FacebookSdkStore& sdk = FacebookSdkStore::Shared();
    sdk.calls.clear();
    // Set before the layer is installed, so that the start stays pending until AnswerPending is
    // called.
    sdk.holdInitialization = true;
    auto source = [c = client] { return std::static_pointer_cast<engine::IHttpClient>(c); };
    FacebookAccess::Install(std::make_unique<FacebookWrapper>("1234", graph.Url(""), source),
                            std::make_unique<FacebookCache>());
    std::vector<std::string> ran;
    int inits = 0;
    engine::Subscription initialised = FacebookAccess::initEvent.Subscribe([&] { ++inits; });
    FacebookAccess::Execute([&] { ran.push_back("first"); });
    FacebookAccess::Execute([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());
    // The second action joins the queue without starting the SDK again.
    EXPECT_EQ(std::count(sdk.calls.begin(), sdk.calls.end(), "Initialize"), 1);
    // Answering runs the queued actions directly, in the order they were added; no frame is
    // stepped in between.
    sdk.AnswerPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(inits, 1);
    FacebookAccess::Execute([&] { ran.push_back("third"); });
    EXPECT_EQ(ran.back(), "third") << "runs at once once initialised";
    EXPECT_EQ(std::count(sdk.calls.begin(), sdk.calls.end(), "Initialize"), 1);
    EXPECT_EQ(sdk.calls.back(), "ActivateApp");
    // Three entries in all: neither queued action ran again when the third was executed.
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(FacebookAccessTest, PermissionsComeFromTheLoginTokenAndFromTheirQuery) {
    using P = FacebookPermissionType;
    EXPECT_FALSE(FacebookAccess::HasPermission(P::user_friends)) << "nothing cached";
    // An empty list asks for nothing, so it holds even while no permissions are cached.
    EXPECT_TRUE(FacebookAccess::HasPermissions(std::vector<P>{}));
    SignIn("1001", "public_profile,user_friends");
    // The permissions came from the comma-separated text in the login, without asking the server.
    EXPECT_EQ(RequestCount(), 0u);
    EXPECT_TRUE(FacebookAccess::isSessionValid());
    EXPECT_TRUE(FacebookAccess::HasPermissions({P::public_profile, P::user_friends}));
    EXPECT_FALSE(FacebookAccess::HasPermission(P::publish_actions));

    struct Case {
        const char* status;
        bool held;
    };
    // Only the exact word granted counts, so the capitalised form is treated as not held. The
    // login had already given user_friends, so the declined case also shows that a query's answer
    // replaces what was cached before.
    for (const Case& c : {Case{"granted", true}, Case{"declined", false}, Case{"Granted", false}}) {
        SCOPED_TRACE(c.status);
        Script({{200, std::string(R"({"data":[{"permission":"public_profile","status":"granted"},)") +
                          R"({"permission":"user_friends","status":")" + c.status + R"("}]})"}});
        std::optional<Type> type;
        FacebookAccess::QueryPermissions([&](Type t) { type = t; });
        ASSERT_TRUE(StepUntil([&] { return type.has_value(); }));
        EXPECT_EQ(FacebookAccess::HasPermission(P::user_friends), c.held);
        EXPECT_TRUE(FacebookAccess::HasPermission(P::public_profile));
    }
}

TEST_F(FacebookAccessTest, TheLoginIsSealedAtRestAndLogoutForgetsEveryRecordAcrossARestart) {
    SignIn();
    Script({{200, R"({"id":"1001","first_name":"Ada"})"}});
    std::optional<Type> type;
    FacebookAccess::QueryBasicInfo([&](Type t) { type = t; });
    ASSERT_TRUE(StepUntil([&] { return type.has_value(); }));
    ASSERT_TRUE(FacebookAccess::HasBasicInfo());
    // Read raw from the preference store, to see the text as it is kept there and not as the cache
    // hands it out.
    const std::string stored = Prefs::RawGetString("FacebookCacheFacebookLoginNode", "");
    EXPECT_TRUE(engine::CredentialVault::IsProtected(stored));
    EXPECT_EQ(stored.find("user-token"), std::string::npos);

    {
        // A second cache over the same store stands in for a restart: it has nothing in memory, so
        // what it returns was read back from the preferences.
        FacebookCache restarted;
        ASSERT_NE(restarted.GetLogin(), nullptr) << "read back after a restart";
        EXPECT_EQ(restarted.GetLogin()->access_token, "user-token-1001");
        EXPECT_EQ(restarted.GetUser()->first_name.value_or(""), "Ada");
    }
    FacebookAccess::Logout();
    EXPECT_FALSE(FacebookAccess::isSessionValid());
    EXPECT_EQ(FacebookAccess::GetLogin(), nullptr);
    // A new cache is built after the logout, because the running layer could have dropped its
    // copies in memory while the stored ones remained.
    FacebookCache restarted;
    EXPECT_EQ(restarted.GetLogin(), nullptr);
    EXPECT_EQ(restarted.GetUser(), nullptr);
    EXPECT_EQ(restarted.GetPermissions(), nullptr);
}

TEST_F(FacebookAccessTest, ACancelledOrRefusedLoginReportsFalseAndKeepsTheRecords) {
    std::vector<bool> notices;
    engine::Subscription logins = FacebookAccess::loginEvent.Subscribe([&](bool valid) { notices.push_back(valid); });
    FacebookSdkStore& sdk = FacebookSdkStore::Shared();
    sdk.loginError = "The user refused";
    std::optional<std::string> error;
    std::optional<bool> success;
    FacebookAccess::LoginWithReadPermissions({FacebookPermissionType::public_profile},
                                             [&](bool ok, const std::optional<std::string>& text) {
                                                 success = ok;
                                                 error = text;
                                             });
    // The scripted app answers during the call, so the result can be checked without stepping a
    // frame.
    EXPECT_EQ(success, false);
    EXPECT_EQ(error.value_or(""), "The user refused");
    // The error has to be cleared first, or the scripted app would refuse the sign-in that follows
    // as well.
    sdk.loginError.reset();
    SignIn();
    ASSERT_TRUE(FacebookAccess::isSessionValid());
    // A cancel (no token, no error) while signed in keeps the session.
    sdk.loginAnswer.reset();
    // The callback may be null; the login event is raised all the same.
    FacebookAccess::LoginWithReadPermissions({}, nullptr);
    EXPECT_TRUE(FacebookAccess::isSessionValid());
    // The event tells whether a session is valid, not how the dialog ended: false for the refusal,
    // true for the sign-in, and true again for the cancel because the earlier session still
    // stands.
    EXPECT_EQ(notices, (std::vector<bool>{false, true, true}));
    // The access token made by the fixture contains the word token, so this catches it in any call
    // recorded by the SDK store.
    for (const std::string& call : sdk.calls) EXPECT_EQ(call.find("token"), std::string::npos) << call;
}

}  // namespace
}  // namespace brenmoor::testing

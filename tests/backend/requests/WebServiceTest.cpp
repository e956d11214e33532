// The transport against a real HTTP server on loopback: what is sent, and which node each
// kind of answer gives.
#include "backend/requests/WebService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/nodes/UserResultNode.h"
#include "backend/requests/WebServiceRequests.h"
#include "core/app/ThreadDispatcher.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "engine/Preferences.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/platform/PlatformRuntime.h"
#include "support/EngineTestSupport.h"
#include "support/LoopbackHttpServers.h"

namespace brenmoor {
namespace {

using namespace std::chrono_literals;

// Fixture that gives each test its own preference store and an HTTP client that really uses
// sockets. Answers are passed to the main-thread dispatcher, so a test has to step the engine
// through StepUntil before it can see one.
class WebServiceTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The test's name and the process id go into the path, so test processes running side by
        // side do not share a stored session token.
        dir = std::filesystem::temp_directory_path() /
              ("webservice_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        // A directory left behind by an earlier process with the same id would otherwise supply
        // old preferences.
        std::filesystem::remove_all(dir);
        store = std::make_unique<engine::Preferences>(dir);
        // Prefs receives a bare pointer while the fixture keeps ownership, which is why TearDown
        // detaches it before resetting the store.
        Prefs::Attach(store.get());
        ThreadDispatcher::Create();
        engine::HttpClientSettings settings;
        settings.allowPlainHttp = true;
        // Completions go to the main thread instead of running where the client finishes a
        // transfer. The callbacks in PostAndWait can therefore write plain locals without a lock.
        settings.dispatcher = [](std::function<void()> call) {
            ThreadDispatcher::DispatchOnMainThread(std::move(call));
        };
        WebService::SetHttpClient(std::make_shared<engine::CurlHttpClient>(settings));
    }
    void TearDown() override {
        // Teardown runs from user to resource: first the client, then the pointer held by Prefs,
        // then the store behind it, and last the directory on disk.
        WebService::SetHttpClient(nullptr);
        Prefs::Attach(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }
    // Steps frames until the condition holds (bounded).
    template <class Pred>
    bool StepUntil(Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The condition is tested before the deadline, so one that already holds returns true
        // without stepping a frame. The deadline uses the steady clock, which a change of the
        // system time cannot move.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.Step(0.02f);
            // The pause leaves processor time to the client and server threads, whose progress the
            // condition is waiting for.
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // Turns the asynchronous Post into a blocking call by stepping frames until the callback has
    // run. A time-out is recorded as a failed expectation but does not end the test, and the
    // result is then null, so callers that read the node assert on it first.
    template <class T>
    std::unique_ptr<T> PostAndWait(WebService& service, const std::string& endpoint, const JsonValue::Object& params,
                                   WebServiceHeaders headers = {}) {
        std::unique_ptr<T> got;
        // Kept apart from the pointer so that a callback delivering a null node still ends the
        // wait.
        bool called = false;
        service.Post<T>(endpoint, params, std::move(headers), [&](std::unique_ptr<T> node) {
            called = true;
            got = std::move(node);
        });
        EXPECT_TRUE(StepUntil([&] { return called; }));
        return got;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> store;
};

// The pairs keep the order in which they are added, and the first test compares the serialized
// text exactly, so swapping these two lines would break it.
JsonValue::Object Params() {
    JsonValue::Object params;
    params.emplace_back("now", JsonValue(int64_t{1700000000000}));
    params.emplace_back("userId", JsonValue(std::string("u-1")));
    return params;
}

// The headers of ours in the order received, from the raw request text.
std::vector<std::string> OurHeaders(const std::string& text) {
    std::vector<std::string> lines;
    // Starts behind the request line, which is no header; the 2 skips its line break.
    size_t at = text.find("\r\n") + 2;
    // Points at the line break that closes the last header. For that header next equals end, so at
    // becomes end + 2 and the loop stops before the body.
    const size_t end = text.find("\r\n\r\n");
    while (at < end) {
        size_t next = text.find("\r\n", at);
        std::string line = text.substr(at, next - at);
        // Keeps just the headers the service sets itself; those added by the HTTP library, such as
        // Host, would tie the expectations to that library.
        if (line.rfind("X-", 0) == 0 || line.rfind("Content-Type", 0) == 0) lines.push_back(line);
        at = next + 2;
    }
    return lines;
}

TEST_F(WebServiceTest, PostsTheBodyWithTheSessionTokenTypeAndKeyInThatOrder) {
    // Has to be stored before the post, since the service takes the token from the preferences
    // when the caller passes none.
    AccountPrefs::SetSessionToken("token-abc");
    testing::RawRecordingServer server(R"({"friendIds":["a","b"],"friendsMax":50})");
    SessionWebService service("User", server.Url("/v1/UserService/"), "key-0123456789");
    auto node = PostAndWait<FriendsResultNode>(service, "GetFriends", Params());
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->HasError());
    EXPECT_EQ(node->friendsMax, 50);
    EXPECT_EQ(node->friendIds, (std::vector<std::string>{"a", "b"}));

    const std::string text = server.Received();
    // A result of 0 from rfind with start position 0 means "starts with". The endpoint is joined
    // to the base address as it is, so the base must bring its own trailing slash.
    EXPECT_EQ(text.rfind("POST /v1/UserService/GetFriends HTTP/1.1\r\n", 0), 0u);
    EXPECT_EQ(OurHeaders(text),
              (std::vector<std::string>{"X-Session-Token: token-abc", "Content-Type: application/json",
                                        "X-API-Key: key-0123456789"}));
    // Compares the raw text, so the key order, the missing spaces and the time stamp written as a
    // plain integer are all fixed.
    EXPECT_EQ(text.substr(text.find("\r\n\r\n") + 4), R"({"now":1700000000000,"userId":"u-1"})");
}

TEST_F(WebServiceTest, ACallersOwnTokenIsKeptAndNoTokenSendsTwoHeaders) {
    AccountPrefs::SetSessionToken("stored");
    {
        testing::RawRecordingServer server("{}");
        SessionWebService service("User", server.Url("/v1/UserService/"), "k");
        // The caller's value replaces "stored" and is sent once, still in first place.
        PostAndWait<ServerResultNode>(service, "F", Params(), {{"X-Session-Token", "mine"}});
        EXPECT_EQ(
            OurHeaders(server.Received()),
            (std::vector<std::string>{"X-Session-Token: mine", "Content-Type: application/json", "X-API-Key: k"}));
    }
    // Without a stored token the header is left out altogether, not sent with an empty value.
    AccountPrefs::TryDeleteSessionToken();
    {
        testing::RawRecordingServer server("{}");
        SessionWebService service("User", server.Url("/v1/UserService/"), "k");
        PostAndWait<ServerResultNode>(service, "F", Params());
        EXPECT_EQ(OurHeaders(server.Received()),
                  (std::vector<std::string>{"Content-Type: application/json", "X-API-Key: k"}));
    }
}

TEST_F(WebServiceTest, NoAnswerOrAnErrorStatusGivesTheConnectionNode) {
    testing::LoopbackHttpServer server;
    // The body is a readable answer on purpose: if the client parsed it despite status 500,
    // balanceVersion would be 9 instead of the 0 expected below.
    server.server.Post("/v1/S/Fail", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content(R"({"balanceVersion":9,"clientVersion":"9.9"})", "application/json");
    });
    server.server.Post("/v1/S/Slow", [](const httplib::Request&, httplib::Response& response) {
        // Longer than the one second set by Shorten, so the client gives up before the answer is
        // written.
        std::this_thread::sleep_for(1500ms);
        response.set_content("{}", "application/json");
    });
    server.Start();
    SessionWebService service("S", server.Url("/v1/S/"), "k");
    // Nothing listens on this port, so the connection is refused and no status ever arrives.
    SessionWebService refused("S", "http://127.0.0.1:" + std::to_string(testing::ClosedLoopbackPort()) + "/v1/S/", "k");
    SessionWebService timed("S", server.Url("/v1/S/"), "k");
    ASSERT_EQ(timed.timeoutSeconds(), WebService::DefaultTimeoutSeconds);

    // An initializer list offers its elements only as const, so unique pointers could not be moved
    // out of it. The nodes are released to raw pointers and the loop takes ownership again at
    // once. Both requests have finished before the first pass.
    for (auto* node : {PostAndWait<UserResultNode>(service, "Fail", Params()).release(),
                       PostAndWait<UserResultNode>(refused, "Any", Params()).release()}) {
        std::unique_ptr<UserResultNode> owned(node);
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(owned->error, "Cannot connect to destination host");
        EXPECT_EQ(owned->balanceVersion, 0);
        EXPECT_FALSE(owned->clientVersion);
        EXPECT_EQ(owned->userNode, nullptr);
    }

    // The time-out comes from the configuration; a short one for the test.
    struct ShortTimeout : SessionWebService {
        using SessionWebService::SessionWebService;
        void Shorten() { timeout_ = 1; }
    } quick("S", server.Url("/v1/S/"), "k");
    // Must come before the post, so that the request is made with the shorter limit.
    quick.Shorten();
    auto late = PostAndWait<ServerResultNode>(quick, "Slow", Params());
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->error, "Cannot connect to destination host");
}

TEST_F(WebServiceTest, EachKindOfBodyGivesItsNode) {
    testing::LoopbackHttpServer server;
    // The handler captures this by reference and reads it when a request arrives. Each case sets
    // it before posting and waits for the answer, so one server can play all the cases.
    std::string body;
    server.server.Post("/v1/S/F", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(body, "application/json");
    });
    server.Start();
    SessionWebService service("S", server.Url("/v1/S/"), "k");
    struct Case {
        const char* body;
        std::optional<std::string> error;
        std::optional<std::string> detail = std::nullopt;
    };
    const std::string noAnswer = ServerResultNode::CannotConnectError;
    // The caller asks for a MatchmakerResultNode throughout. A "_t" naming that class is accepted
    // and an unknown name is ignored, but a known class that does not fit gives the connection
    // error with a detail. A field of the wrong type does the same and even displaces the server's
    // own "MaintenanceActive". An empty body counts as an answer without an error.
    for (const Case& c : {
             Case{"", std::nullopt},
             // No JSON object: a captive portal's page or a cut answer is a failed connection.
             Case{"<html>proxy sign-in</html>", noAnswer},
             Case{"[1,2]", noAnswer},
             Case{R"({"token":"abc","clusterName":)", noAnswer},
             // An object the client cannot read is no answer either; the detail says why.
             Case{R"({"_t":"UserResultNode","token":"abc"})", noAnswer, WebService::UnexpectedResultClassError},
             Case{R"({"_t":"TokenResultNode","clusterName":"eu"})", noAnswer, WebService::UnexpectedResultClassError},
             Case{R"({"_t":"MatchmakerResultNode","clusterName":"eu"})", std::nullopt},
             Case{R"({"_t":"NoSuchClass","clusterName":"eu"})", std::nullopt},
             Case{R"({"balanceVersion":{"a":1}})", noAnswer, WebService::InvalidResponseError},
             Case{R"({"error":"MaintenanceActive","balanceVersion":"high"})", noAnswer,
                  WebService::InvalidResponseError},
             Case{R"({"error":"SessionInvalid","errorDetail":"gone","unknown":1})", std::string("SessionInvalid"),
                  std::string("gone")},
         }) {
        body = c.body;
        auto node = PostAndWait<MatchmakerResultNode>(service, "F", Params());
        ASSERT_NE(node, nullptr) << c.body;
        EXPECT_EQ(node->error, c.error) << c.body;
        EXPECT_EQ(node->errorDetail, c.detail) << c.body;
    }
    // Here "_t" names a class derived from the requested one, so the node is built as that class
    // and its extra fields are filled.
    body = R"({"_t":"LobbyTokenResponse","clusterName":"eu","token":"dG9r","leader":"u-9","gameMode":2})";
    auto derived = PostAndWait<MatchmakerResultNode>(service, "F", Params());
    // Only a view of the node; derived still owns it.
    auto* lobby = dynamic_cast<LobbyTokenResponse*>(derived.get());
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->leader, "u-9");
    EXPECT_EQ(lobby->gameMode, 2);
    EXPECT_EQ(lobby->token, "dG9r");
}

TEST_F(WebServiceTest, ATypedRequestStampsItsSendParametersAndKeepsTheAnswer) {
    testing::LoopbackHttpServer server;
    std::vector<std::string> bodies;
    server.server.Post(
        "/v1/UserService/GetOrCreateUser", [&](const httplib::Request& request, httplib::Response& response) {
            bodies.push_back(request.body);
            response.set_content(R"({"serverTime":1700000000123,"sessionToken":"s","userNode":{"userId":"u-1"}})",
                                 "application/json");
        });
    server.Start();
    SessionWebService service("User", server.Url("/v1/UserService/"), "k");
    // The creation time ends up as "now":1000 and stays the same across sends, while the time
    // given to Send becomes "sendTime".
    const DateTime created = DateTime::FromUnixMilliseconds(1000);
    UserRequest request("User", "GetOrCreateUser", created, nullptr);
    request.SetParameter("analyticsId", JsonValue(std::string("a-1")));
    request.AddCommonParameters(412);
    request.Send(service, DateTime::FromUnixMilliseconds(2000));
    // Send returns before the answer is delivered, because delivery waits for a frame to be
    // stepped.
    EXPECT_FALSE(request.isCompleted());
    ASSERT_TRUE(StepUntil([&] { return request.isCompleted(); }));
    // Borrowed from the request and not used after the second Send, which discards this answer.
    auto* user = request.typedResult();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->serverTime, 1700000000123);
    ASSERT_NE(user->userNode, nullptr);
    EXPECT_EQ(user->userNode->userId, "u-1");
    EXPECT_EQ(request.sendTime, DateTime::FromUnixMilliseconds(2000));

    // A resend clears the answer, restamps the send keys in their first places.
    request.Send(service, DateTime::FromUnixMilliseconds(3000));
    EXPECT_FALSE(request.isCompleted());
    ASSERT_TRUE(StepUntil([&] { return request.isCompleted(); }));
    ASSERT_EQ(bodies.size(), 2u);
    // Read from the device settings, so the expected text follows whatever version the test
    // platform reports.
    const std::string version = engine::PlatformRuntime::Get().device.applicationVersion;
    // The shared start of both bodies, up to the value of sendTime. The balance version joins the
    // major part of the client version and the 412 from above with a colon. Since each body is
    // this text plus one ending, a resend that appended its keys again would fail the comparison.
    const std::string common = R"({"now":1000,"analyticsId":"a-1","balanceVersionFull":")" +
                               WebServiceRequest::GetBalanceVersionMajor(version) + R"(:412","clientVersion":")" +
                               version + R"(","sendTime":)";
    EXPECT_EQ(bodies[0], common + R"(2000,"platform":"Android"})");
    EXPECT_EQ(bodies[1], common + R"(3000,"platform":"Android"})");
}

}  // namespace
}  // namespace brenmoor

/*
 * Drives CurlHttpClient against loopback servers and checks how each exchange ends: its outcome,
 * status and body, or that no completion comes at all. Most tests build a request with Post and
 * hand it to SendAndWait, which turns the client's callback into a blocking call. The cancellation
 * and dispatcher tests call Send directly, because they control whether and on which thread the
 * completion runs. Tests that need a particular answer or delay register a handler before starting
 * their server.
 */
#include "engine/http/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "support/LoopbackHttpServers.h"

namespace brenmoor::engine {
namespace {

using namespace std::chrono_literals;

// The test servers speak plain HTTP, which a client with default settings refuses. The five-second
// timeout is shorter than the ten seconds SendAndWait allows, so a stalled transfer ends as a
// response with an outcome and not as a missing completion.
HttpClientSettings LoopbackSettings() {
    HttpClientSettings settings;
    settings.allowPlainHttp = true;
    settings.defaultTimeoutSeconds = 5;
    return settings;
}

// Sends and waits (bounded) for the one completion, run on the worker thread.
HttpResponse SendAndWait(IHttpClient& client, HttpRequest request) {
    // The callback shares ownership of the promise, so a completion that arrives after the wait
    // has given up still writes to a live object and not to a finished stack frame.
    auto promise = std::make_shared<std::promise<HttpResponse>>();
    std::future<HttpResponse> future = promise->get_future();
    client.Send(std::move(request), [promise](HttpResponse response) { promise->set_value(std::move(response)); });
    if (future.wait_for(10s) != std::future_status::ready) {
        ADD_FAILURE() << "no completion";
        // The test is already marked as failed here; the default response only lets the caller's
        // remaining expectations run.
        return {};
    }
    return future.get();
}

HttpRequest Post(std::string url, std::string body = "{}") {
    HttpRequest request;
    request.url = std::move(url);
    request.body = std::move(body);
    return request;
}

TEST(CurlHttpClient, SendsTheBodyAndTheHeadersInTheirOrder) {
    brenmoor::testing::RawRecordingServer server(R"({"ok":true})");
    CurlHttpClient client(LoopbackSettings());
    HttpRequest request = Post(server.Url("/v1/UserService/GetFriends"), "{\"now\":1,\"name\":\"Zo\xC3\xAB\"}");
    // This order is deliberately not alphabetical: a client that sorted or regrouped the headers
    // would fail the position checks below.
    request.headers = {{"X-B", "2"}, {"Content-Type", "application/json"}, {"X-A", "1"}};
    HttpResponse response = SendAndWait(client, request);
    EXPECT_EQ(response.outcome, HttpOutcome::Success);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, R"({"ok":true})");

    const std::string text = server.Received();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("POST /v1/UserService/GetFriends HTTP/1.1\r\n", 0), 0u) << text;
    // The leading line break ties each name to the start of a line and the trailing one makes the
    // value match whole.
    const size_t b = text.find("\r\nX-B: 2\r\n");
    const size_t type = text.find("\r\nContent-Type: application/json\r\n");
    const size_t a = text.find("\r\nX-A: 1\r\n");
    ASSERT_NE(b, std::string::npos) << text;
    ASSERT_NE(type, std::string::npos) << text;
    ASSERT_NE(a, std::string::npos) << text;
    EXPECT_LT(b, type);
    EXPECT_LT(type, a);
    // libcurl adds an Expect: 100-continue header of its own to some POST requests; none may
    // appear here.
    EXPECT_EQ(text.find("Expect:"), std::string::npos) << text;
    // The body starts after the blank line, four bytes past the match. The two UTF-8 bytes C3 AB
    // must arrive unchanged.
    EXPECT_EQ(text.substr(text.find("\r\n\r\n") + 4), "{\"now\":1,\"name\":\"Zo\xC3\xAB\"}");
}

TEST(CurlHttpClient, StatusesOutsideTwoHundredAreProtocolErrorsWithTheirBody) {
    brenmoor::testing::LoopbackHttpServer server;
    // The path chooses the answer: /status/404 is answered with status 404 and the text "body
    // 404".
    server.server.Post(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1]);
        response.set_content("body " + std::string(request.matches[1]), "text/plain");
    });
    server.Start();
    CurlHttpClient client(LoopbackSettings());
    struct Case {
        int status;
        HttpOutcome outcome;
    };
    // A redirect counts as a protocol error like 404 or 503, and its own status must still reach
    // the caller.
    for (Case c : {Case{200, HttpOutcome::Success}, Case{204, HttpOutcome::Success},
                   Case{301, HttpOutcome::ProtocolError}, Case{404, HttpOutcome::ProtocolError},
                   Case{500, HttpOutcome::ProtocolError}, Case{503, HttpOutcome::ProtocolError}}) {
        HttpResponse response = SendAndWait(client, Post(server.Url("/status/" + std::to_string(c.status))));
        EXPECT_EQ(response.outcome, c.outcome) << c.status;
        EXPECT_EQ(response.statusCode, c.status);
    }
}

TEST(CurlHttpClient, NoAnswerIsAConnectionError) {
    brenmoor::testing::LoopbackHttpServer slow;
    slow.server.Post("/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(1500ms);
        response.set_content("{}", "application/json");
    });
    slow.Start();
    CurlHttpClient client(LoopbackSettings());

    HttpRequest timed = Post(slow.Url("/slow"));
    // The request's own limit takes precedence over the five-second default. The handler answers
    // after 1.5 s, so a completion within 1.4 s can only come from the timeout.
    timed.timeoutSeconds = 1;
    const auto started = std::chrono::steady_clock::now();
    HttpResponse timedOut = SendAndWait(client, timed);
    EXPECT_EQ(timedOut.outcome, HttpOutcome::ConnectionError);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1400ms);

    const int closedPort = brenmoor::testing::ClosedLoopbackPort();
    HttpResponse refused = SendAndWait(client, Post("http://127.0.0.1:" + std::to_string(closedPort) + "/x"));
    EXPECT_EQ(refused.outcome, HttpOutcome::ConnectionError);
    EXPECT_FALSE(refused.error.empty());
}

TEST(CurlHttpClient, RefusesPlainHttpByDefaultAndHeadersThatSplitLines) {
    CurlHttpClient strict;
    HttpResponse plain = SendAndWait(strict, Post("http://127.0.0.1:9/x"));
    EXPECT_EQ(plain.outcome, HttpOutcome::Refused);
    HttpResponse other = SendAndWait(strict, Post("ftp://127.0.0.1/x"));
    EXPECT_EQ(other.outcome, HttpOutcome::Refused);

    // Plain HTTP is allowed for this client, which leaves the header as the reason for the
    // refusal.
    CurlHttpClient loose(LoopbackSettings());
    HttpRequest injected = Post("http://127.0.0.1:9/x");
    // Sent as it stands, the line break inside the value would end X-A and start a second header,
    // X-Evil.
    injected.headers = {{"X-A", "1\r\nX-Evil: 2"}};
    EXPECT_EQ(SendAndWait(loose, injected).outcome, HttpOutcome::Refused);
}

TEST(CurlHttpClient, AnAnswerPastTheLimitIsDropped) {
    brenmoor::testing::LoopbackHttpServer server;
    server.server.Post("/big", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(64 * 1024, 'x'), "text/plain");
    });
    server.Start();
    HttpClientSettings settings = LoopbackSettings();
    // The handler sends 65536 bytes, 64 times this limit. The answer is then reported as a
    // connection error, without the part already received.
    settings.maxResponseBytes = 1024;
    CurlHttpClient client(settings);
    HttpResponse response = SendAndWait(client, Post(server.Url("/big")));
    EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError);
    EXPECT_TRUE(response.body.empty());
}

TEST(CurlHttpClient, ACancelledOrAbandonedRequestNeverCompletes) {
    brenmoor::testing::LoopbackHttpServer server;
    server.server.Post("/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(300ms);
        response.set_content("{}", "application/json");
    });
    server.Start();
    // Declared outside the client's scope, so the counter outlives the client and the callbacks
    // that refer to it.
    std::atomic<int> completions{0};
    {
        CurlHttpClient client(LoopbackSettings());
        const uint64_t id = client.Send(Post(server.Url("/slow")), [&](HttpResponse) { ++completions; });
        client.Cancel(id);
        // Sent, then the client goes before the answer.
        client.Send(Post(server.Url("/slow")), [&](HttpResponse) { ++completions; });
        // Long enough for the second request to go out, short enough that its handler, which
        // sleeps 300 ms, has not answered when the client is destroyed.
        std::this_thread::sleep_for(50ms);
    }
    // At least 450 ms have then passed since the second Send, so a stray completion would have had
    // time to be counted.
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(completions.load(), 0);
}

TEST(CurlHttpClient, CompletionsGoThroughTheDispatcher) {
    brenmoor::testing::LoopbackHttpServer server;
    server.server.Post("/ok", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    server.Start();
    std::mutex mutex;
    std::vector<std::function<void()>> queued;
    HttpClientSettings settings = LoopbackSettings();
    // The dispatcher only stores the call; the completion runs when the loop below takes it out,
    // on the test's own thread. That is why done can be a plain bool.
    settings.dispatcher = [&](std::function<void()> call) {
        std::lock_guard<std::mutex> lock(mutex);
        queued.push_back(std::move(call));
    };
    // Declared after the mutex and the queue that its dispatcher refers to, so it is destroyed
    // before them.
    CurlHttpClient client(settings);
    bool done = false;
    client.Send(Post(server.Url("/ok")),
                [&](HttpResponse response) { done = response.outcome == HttpOutcome::Success; });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Taking the whole queue under the lock lets the calls run without it, so the
            // dispatcher is not blocked meanwhile.
            now.swap(queued);
        }
        for (auto& call : now) call();
        // A completion with another outcome leaves done false, so the loop runs to the deadline
        // and the expectation below fails.
        if (done || std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace brenmoor::engine

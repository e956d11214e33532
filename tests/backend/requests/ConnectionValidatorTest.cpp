/*
 * Runs the connection validator against a real HTTP server on the loopback address and watches its
 * panel, button and connected state. The fixture installs a client, starts the server and builds
 * the validator; the tests then step the engine until the answer has come back to the main thread.
 * Because the client, the content host and the platform state are static, the fixture sets them up
 * and resets them around each test.
 */
#include "backend/requests/ConnectionValidator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/app/ThreadDispatcher.h"
#include "engine/GameObject.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/ui/Button.h"
#include "support/EngineTestSupport.h"
#include "support/LoopbackHttpServers.h"

namespace brenmoor {
namespace {

using namespace std::chrono_literals;

class ConnectionValidatorTest : public engine::testing::EngineTest {
protected:
    ConnectionValidatorTest() {
        // The platform state outlives a test. Without the reset, the unreachable network set by
        // one test would carry over into the next.
        engine::PlatformRuntime::Reset();
        ThreadDispatcher::Create();
        engine::HttpClientSettings settings;
        // The loopback server speaks plain HTTP, so its addresses need this setting.
        settings.allowPlainHttp = true;
        // Calls from the client are queued for the main thread, where the engine objects they
        // touch are also used by the test.
        settings.dispatcher = [](std::function<void()> call) {
            ThreadDispatcher::DispatchOnMainThread(std::move(call));
        };
        ConnectionValidator::SetHttpClient(std::make_shared<engine::CurlHttpClient>(settings));
        // The server answers HEAD through its GET handler.
        server.server.Get("/balance/", [this](const httplib::Request& request, httplib::Response& response) {
            // Counting by method keeps any GET out of the number the tests compare.
            if (request.method == "HEAD") ++heads;
            response.status = status.load();
        });
        server.Start();
    }
    ~ConnectionValidatorTest() override {
        ConnectionValidator::SetHttpClient(nullptr);
        ConnectionValidator::SetContentHost("");
        engine::PlatformRuntime::Reset();
    }
    // Builds the validator inactive, hands it its panel and button, then enables it.
    ConnectionValidator* Make(const std::string& host) {
        // The host has to be set before the object is activated below, because activation starts
        // the check.
        ConnectionValidator::SetContentHost(host);
        panel = engine::GameObject::Create("ConnectionErrorPanel");
        panel->SetActive(false);
        button = engine::GameObject::Create("Retry")->AddComponent<engine::Button>();
        holder = engine::GameObject::Create("Validator");
        // Keeps the validator from starting before it has its panel and button. One test expects
        // both to be updated as soon as this function returns.
        holder->SetActive(false);
        auto* validator = holder->AddComponent<ConnectionValidator>();
        validator->connectionErrorMenu = panel;
        validator->retryButton = button;
        holder->SetActive(true);
        return validator;
    }
    // Steps the engine until the condition holds, or gives up after ten seconds of real time so
    // that a lost answer fails the test and does not hang it. The condition is tested before the
    // first step.
    template <class Pred>
    bool StepUntil(Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.Step(0.02f);
            // Stepping advances only the engine's time; the real pause lets the client and server
            // threads get on with the request.
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    testing::LoopbackHttpServer server;
    // Written on the server's thread and read by the test, or the other way round for the status,
    // hence atomic.
    std::atomic<int> heads{0};
    std::atomic<int> status{200};
    engine::GameObject* panel = nullptr;
    engine::GameObject* holder = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(ConnectionValidatorTest, AReachableHostHidesThePanel) {
    ConnectionValidator* validator = Make(server.Url("/"));
    EXPECT_EQ(ConnectionValidator::instance, validator);
    EXPECT_FALSE(ConnectionValidator::IsConnected());  // while the check runs
    ASSERT_TRUE(StepUntil([&] { return ConnectionValidator::IsConnected(); }));
    EXPECT_EQ(heads.load(), 1);
    EXPECT_FALSE(panel->activeSelf());
    // The host ends in a slash and the path is joined without doubling it.
    EXPECT_EQ(ConnectionValidator::ProbeUrl(), server.Url("/balance/"));
}

TEST_F(ConnectionValidatorTest, ErrorsShowThePanelAndRetryChecksAgain) {
    // Set before the validator is built, or its first check could still see 200.
    status = 503;
    ConnectionValidator* validator = Make(server.Url("/"));
    ASSERT_TRUE(StepUntil([&] { return panel->activeSelf(); }));
    EXPECT_FALSE(ConnectionValidator::IsConnected());
    EXPECT_TRUE(button->interactable);

    status = 200;
    validator->OnRetry();
    EXPECT_FALSE(button->interactable);  // until the check fails
    ASSERT_TRUE(StepUntil([&] { return ConnectionValidator::IsConnected(); }));
    EXPECT_FALSE(panel->activeSelf());
    // One request from activation and one from the retry, so neither step repeats the check by
    // itself.
    EXPECT_EQ(heads.load(), 2);
}

TEST_F(ConnectionValidatorTest, ADownHostShowsThePanel) {
    // Nothing listens on this port, so the failure is a refused connection and not an HTTP status
    // as in the test above.
    Make("http://127.0.0.1:" + std::to_string(testing::ClosedLoopbackPort()) + "/");
    ASSERT_TRUE(StepUntil([&] { return panel->activeSelf(); }));
    EXPECT_FALSE(ConnectionValidator::IsConnected());
    EXPECT_TRUE(button->interactable);
}

TEST_F(ConnectionValidatorTest, NoNetworkShowsThePanelAtOnceWithoutARequest) {
    engine::PlatformRuntime::Get().device.reachability = engine::NetworkReachability::NotReachable;
    Make(server.Url("/"));
    // No frame has been stepped yet: the panel must appear during activation itself.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(button->interactable);
    // Gives a request that was started by mistake some frames to arrive before the count is
    // compared.
    engine.StepFrames(5, 0.02f);
    EXPECT_EQ(heads.load(), 0);
}

TEST_F(ConnectionValidatorTest, ASecondInstanceRemovesItself) {
    ConnectionValidator* first = Make(server.Url("/"));
    auto* second = engine::GameObject::Create("Another")->AddComponent<ConnectionValidator>();
    (void)second;
    // Leaves a frame for a removal that is put off to the end of the frame; the first instance
    // must still be the registered one afterwards.
    engine.Step(0.02f);
    EXPECT_EQ(ConnectionValidator::instance, first);
}

}  // namespace
}  // namespace brenmoor

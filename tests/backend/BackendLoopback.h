/*
 * Runs the real request manager and curl client inside a test against a scripted HTTP server in
 * the same process. The server's handler works on the HTTP library's threads and keeps its log and
 * script under one mutex, so tests read copies. Client completions go through ThreadDispatcher to
 * the main thread, which is why tests wait with StepUntil, which keeps frames running, instead of
 * blocking. Script an answer before making the call that should receive it.
 */
#pragma once
// The request manager and the online services against a cpp-httplib server on loopback: the
// server records every call (service folder, function, body) and answers from a script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/WebServiceRequestManager.h"
#include "backend/requests/WebService.h"
#include "core/app/ThreadDispatcher.h"
#include "data/saves/Json.h"
#include "data/saves/Prefs.h"
#include "engine/Preferences.h"
#include "engine/http/CurlHttpClient.h"
#include "support/EngineTestSupport.h"
#include "support/LoopbackHttpServers.h"

namespace brenmoor::testing {

struct RecordedCall {
    std::string folder;    // "ValidationService"
    std::string function;  // "EquipSkin"
    std::string body;
    JsonValue Parameters() const { return Json::Deserialize(body); }
    // The parameter's value, or null.
    JsonValue Get(std::string_view key) const {
        // Find points into the parsed value, so that value is kept in a local and the result is
        // returned as a copy.
        JsonValue parsed = Parameters();
        const JsonValue* found = parsed.Find(key);
        return found != nullptr ? *found : JsonValue();
    }
};

// One scripted answer: a status and body, or a connection cut before the body.
struct ScriptedAnswer {
    // These defaults are also what a function gets when nothing is scripted for it: status 200
    // with an empty JSON object.
    int status = 200;
    std::string body = "{}";
    std::string contentType = "application/json";
    // The headers promise a body that never comes: the connection closes under the client.
    bool cut = false;
};

class ScriptedBackendServer {
public:
    ScriptedBackendServer() {
        // The first group is the folder and the second the function, so a POST to
        // /v1/ValidationService/EquipSkin is recorded under those two names. A path of any other
        // shape does not match and is not recorded.
        http.server.Post(R"(/v1/(\w+)/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            ScriptedAnswer answer;
            {
                // Logging the call and taking its answer share one lock, so with two calls to the
                // same function the first one logged also gets the first answer.
                std::lock_guard<std::mutex> lock(mutex_);
                ++inFlight_;
                if (inFlight_ > maxInFlight_) maxInFlight_ = inFlight_;
                calls_.push_back({request.matches[1], request.matches[2], request.body});
                // The key is the function name alone: two services with a function of the same
                // name draw from one queue.
                auto& queue = answers_[request.matches[2]];
                if (!queue.empty()) {
                    answer = queue.front();
                    queue.pop_front();
                }
            }
            response.status = answer.status;
            if (answer.cut) {
                // Promises 1024 bytes, then the provider returns false at its first call, which
                // makes the library give up on the response.
                response.set_content_provider(
                    1024, answer.contentType, [](size_t, size_t, httplib::DataSink&) { return false; });
            } else {
                response.set_content(answer.body, answer.contentType);
            }
            // The handler ends before the library writes the response, so the maximum counts
            // overlapping handlers, not open connections.
            std::lock_guard<std::mutex> lock(mutex_);
            --inFlight_;
        });
        // Started only after the route is in place, so no request can arrive before there is a
        // handler for it.
        http.Start();
    }
    // The next answer to the function (then "{}").
    void Answer(const std::string& function, std::string body) {
        ScriptedAnswer answer;
        answer.body = std::move(body);
        Answer(function, std::move(answer));
    }
    void Answer(const std::string& function, ScriptedAnswer answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[function].push_back(std::move(answer));
    }
    // Returns a copy, because the handler may append to the log while the test is still reading.
    std::vector<RecordedCall> Calls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    size_t CallCount() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_.size();
    }
    int MaxInFlight() {
        std::lock_guard<std::mutex> lock(mutex_);
        return maxInFlight_;
    }
    // Ends in a slash, so that a function name appended to it gives the path the route matches.
    std::string Url(const std::string& folder) const { return http.Url("/v1/" + folder + "/"); }

private:
    std::mutex mutex_;
    std::vector<RecordedCall> calls_;
    std::map<std::string, std::deque<ScriptedAnswer>> answers_;
    int inFlight_ = 0;
    int maxInFlight_ = 0;

public:
    // Last, so that it stops before what its handler touches goes.
    LoopbackHttpServer http;
};

class BackendLoopbackTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The test name and process id keep test programs running side by side out of each other's
        // saves.
        dir = std::filesystem::temp_directory_path() /
              ("backend_loopback_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        store = std::make_unique<engine::Preferences>(dir);
        Prefs::Attach(store.get());
        ThreadDispatcher::Create();
        engine::HttpClientSettings settings;
        // The loopback server speaks plain HTTP.
        settings.allowPlainHttp = true;
        settings.dispatcher = [](std::function<void()> call) {
            ThreadDispatcher::DispatchOnMainThread(std::move(call));
        };
        WebService::SetHttpClient(std::make_shared<engine::CurlHttpClient>(settings));
        manager = NewManager();
    }
    void TearDown() override {
        WebService::SetHttpClient(nullptr);
        // Prefs was given a raw pointer to the store, so it is detached before the store is
        // destroyed.
        Prefs::Attach(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }
    // The manager belongs to its game object, not to the caller. Managers made here all write to
    // the same dialogs list.
    WebServiceRequestManager* NewManager() {
        auto* made = engine::GameObject::Create("Requests")->AddComponent<WebServiceRequestManager>();
        made->dialogs.showMaintenance = [this](const ServerResultNode*) { dialogs.push_back("maintenance"); };
        made->dialogs.showSessionInvalid = [this] { dialogs.push_back("sessionInvalid"); };
        made->dialogs.showSaveDataCorruption = [this](const std::string& name) {
            dialogs.push_back("saveDataCorruption:" + name);
        };
        made->dialogs.showErrorReload = [this](const std::string& service, const std::string& endpoint,
                                               const ServerResultNode*) {
            dialogs.push_back("errorReload:" + service + "." + endpoint);
        };
        made->dialogs.showForcedUpdate = [this] { dialogs.push_back("forcedUpdate"); };
        return made;
    }
    // Steps frames until the condition holds (bounded).
    template <class Pred>
    bool StepUntil(Pred done) {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The condition is tested first, so one that already holds returns true without stepping a
        // frame. Each pass advances game time by 0.02 s for about 1 ms of sleep, so game timers
        // run out much sooner than on a real clock.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.Step(0.02f);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> store;
    WebServiceRequestManager* manager = nullptr;
    // The dialogs the managers asked for, oldest first; the ones with details carry them after a
    // colon.
    std::vector<std::string> dialogs;
};

}  // namespace brenmoor::testing

#pragma once
// A Facebook layer over a loopback server answering as the Graph API, a scripted phone app
// and a preference store in a temporary folder; frames are stepped by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "data/saves/Prefs.h"
#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/Preferences.h"
#include "engine/http/CurlHttpClient.h"
#include "social/facebook/FacebookAccess.h"
#include "social/facebook/FacebookUserCaches.h"
#include "support/EngineTestSupport.h"
#include "support/LoopbackHttpServers.h"
#include "support/ScopedTempDir.h"

namespace brenmoor::testing {

struct GraphRequest {
    std::string method;
    // Path and query as sent.
    std::string target;
    std::string body;
    std::string authorization;
    // The parts of a multipart form: "name=content;" each.
    std::string parts;
};

struct GraphAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

class FacebookGraphFixture : public ::testing::Test {
protected:
    FacebookGraphFixture() : engine(engine::testing::QuietSettings()), store(dir.path()) {
        Prefs::Attach(&store);
        // A host that an earlier engine took down comes back for this one.
        CoroutineManager::ClearDestroyed();
        FacebookSdkStore::Shared().Reset();
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            std::string target = request.path;
            if (!request.params.empty()) {
                // The raw query as sent.
                const size_t at = request.target.find('?');
                if (at != std::string::npos) target += request.target.substr(at);
            }
            GraphAnswer answer;
            {
                std::lock_guard<std::mutex> lock(mutex);
                std::string parts;
                for (const auto& [name, part] : request.files) parts += name + "=" + part.content + ";";
                requests.push_back(
                    {request.method, target, request.body, request.get_header_value("Authorization"), parts});
                if (!scripted.empty()) {
                    answer = scripted.front();
                    if (scripted.size() > 1 || !keepLast) scripted.pop_front();
                } else if (answerFor) {
                    answer = answerFor(target);
                }
            }
            response.status = answer.status;
            response.set_content(answer.body, answer.contentType);
        };
        graph.server.Get(".*", handler);
        graph.server.Post(".*", handler);
        graph.server.Delete(".*", handler);
        graph.Start();
        engine::HttpClientSettings settings;
        settings.allowPlainHttp = true;
        settings.defaultTimeoutSeconds = 5;
        settings.dispatcher = [](std::function<void()> call) { engine::MainThreadQueue::Get().Enqueue(std::move(call)); };
        client = std::make_shared<engine::CurlHttpClient>(settings);
        auto source = [c = client] { return std::static_pointer_cast<engine::IHttpClient>(c); };
        FacebookPictureSettings::Current().client = source;
        FacebookAccess::Install(std::make_unique<FacebookWrapper>("1234", graph.Url(""), source),
                                std::make_unique<FacebookCache>());
    }
    // The server's thread may still answer a request sent as a test ends; from here on it
    // answers without calling what the test set, which may hold members already destroyed.
    void TearDown() override {
        std::lock_guard<std::mutex> lock(mutex);
        answerFor = nullptr;
        scripted.clear();
    }
    ~FacebookGraphFixture() override {
        FacebookAccess::Shutdown();
        FacebookPictureSettings::Current().client = nullptr;
        FacebookSdkStore::Shared().Reset();
        client.reset();
        Prefs::Attach(nullptr);
    }

    // A signed-in Facebook app holding these permissions.
    static FacebookLoginNode Login(const std::string& userId, const std::string& permissions) {
        FacebookLoginNode login;
        login.user_id = userId;
        login.access_token = "user-token-" + userId;
        login.expiration_timestamp = "1900000000";
        login.permissions = permissions;
        return login;
    }
    // Signs in through the scripted dialog, as the player would.
    void SignIn(const std::string& userId = "1001", const std::string& permissions = "public_profile,user_friends") {
        FacebookSdkStore::Shared().loginAnswer = Login(userId, permissions);
        FacebookAccess::LoginWithReadPermissions({}, nullptr);
    }

    // The server's thread reads what the test sets: every change goes under the lock.
    void Answer(std::function<GraphAnswer(const std::string& target)> answer) {
        std::lock_guard<std::mutex> lock(mutex);
        answerFor = std::move(answer);
    }
    template <class F>
    void Locked(F change) {
        std::lock_guard<std::mutex> lock(mutex);
        change();
    }
    void Script(std::vector<GraphAnswer> answers) {
        std::lock_guard<std::mutex> lock(mutex);
        scripted.assign(answers.begin(), answers.end());
    }
    std::vector<GraphRequest> Requests() {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }
    size_t RequestCount() { return Requests().size(); }

    // Steps frames of `delta` seconds until the condition holds (bounded in real time).
    bool StepUntil(const std::function<bool()>& done, float delta = 0.02f, double seconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine.Step(delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Lets answers in flight arrive.
    void Settle(int frames = 20) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    engine::Engine engine;
    ScopedTempDir dir{"facebook"};
    engine::Preferences store;
    std::shared_ptr<engine::CurlHttpClient> client;
    std::mutex mutex;
    std::vector<GraphRequest> requests;
    std::deque<GraphAnswer> scripted;
    // With it, the last scripted answer repeats.
    bool keepLast = false;
    std::function<GraphAnswer(const std::string& target)> answerFor;
    // Last, so that it stops (and its thread ends) before what its handler touches goes.
    LoopbackHttpServer graph;
};

}  // namespace brenmoor::testing

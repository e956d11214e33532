// The stored requests across the application's own restarts: the running program's request
// manager against a loopback backend.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/BackendLoopback.h"
#include "backend/requests/WebServiceRequests.h"
#include "backend/services/OnlineValidationService.h"
#include "core/app/ThreadDispatcher.h"
#include "engine/AssetStore.h"
#include "engine/http/CurlHttpClient.h"
#include "integration/StartupFixture.h"

using namespace brenmoor;

namespace {

struct StoredRequestsRestart : brenmoor::testing::Startup {
    StoredRequestsRestart() {
        // A released build knows its balance version (the shipped tree is a development
        // build's, which never restarts for a newer one): the same assets with a version.
        const std::filesystem::path shipped = engine.assets().root();
        std::filesystem::copy(shipped, assets.path(), std::filesystem::copy_options::recursive);
        std::ofstream(assets.path() / "BalanceVersion.txt", std::ios::trunc) << "balanceVersion = 1000\n";
        engine.assets().SetRoot(assets.path());
        Launch();
        started = RunUntil(AtMainMenu);
        mc = MainController::instance;
        engine::HttpClientSettings settings;
        settings.allowPlainHttp = true;
        settings.dispatcher = [](std::function<void()> call) {
            ThreadDispatcher::DispatchOnMainThread(std::move(call));
        };
        WebService::SetHttpClient(std::make_shared<engine::CurlHttpClient>(settings));
    }
    ~StoredRequestsRestart() override { WebService::SetHttpClient(nullptr); }
    std::shared_ptr<ValidationRequest> Storable(const std::string& function) {
        return std::make_shared<ValidationRequest>("Validation", function, DateTime::UtcNow(),
                                                   [this, function](WebServiceRequest&) {
                                                       called.push_back(function);
                                                       return true;
                                                   });
    }
    // The loopback answers on its own thread: frames run until it has, or a few seconds pass.
    bool RunUntilAnswered(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& call : server.Calls()) out.push_back(call.function);
        return out;
    }

    brenmoor::testing::ScopedTempDir assets{"stored-requests-assets"};
    bool started = false;
    MainController* mc = nullptr;
    brenmoor::testing::ScriptedBackendServer server;
    std::vector<std::string> called;
};

// A newer balance version restarts the application: the request that reported it is not sent
// again, the one queued after it under the old balance does not go out, and nothing is stored.
TEST_F(StoredRequestsRestart, ARestartAfterANewerBalanceVersionSendsNothingTwiceAndStoresNothing) {
    ASSERT_TRUE(started);
    WebServiceRequestManager* requests = mc->webServiceRequestManager;
    ASSERT_NE(requests, nullptr);
    OnlineValidationService validation(server.Url("ValidationService"), "key", requests);
    ASSERT_TRUE(requests->RegisterWebService(&validation));
    server.Answer("First", R"({"balanceVersion":2000000000})");
    requests->SetEnabled(false);
    requests->AddRequest(Storable("First"));
    requests->AddRequest(Storable("Second"));
    // A background stores both (the engine tells only enabled components; no frame runs
    // between, so nothing is sent before it).
    requests->SetEnabled(true);
    engine.RaisePause(true);
    ASSERT_TRUE(Prefs::Has(PrefName::PendingRequests));
    engine.RaisePause(false);

    ASSERT_TRUE(RunUntilAnswered([&] { return backend->calls == 2 && AtMainMenu(); }))
        << "sent " << server.CallCount() << ", logins " << backend->calls;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"First"}));
    EXPECT_FALSE(Prefs::Has(PrefName::PendingRequests));
    ASSERT_NE(mc->webServiceRequestManager, nullptr);
    EXPECT_TRUE(mc->webServiceRequestManager->requests().empty());
}

// Every restart of the main controller (the reload dialogs, an account switch) drops what the
// run stored: requests made for the old account or balance never go out after it.
TEST_F(StoredRequestsRestart, ARestartDeletesTheStoredRequestsAndTheQueue) {
    ASSERT_TRUE(started);
    WebServiceRequestManager* requests = mc->webServiceRequestManager;
    OnlineValidationService validation(server.Url("ValidationService"), "key", requests);
    ASSERT_TRUE(requests->RegisterWebService(&validation));
    requests->SetEnabled(false);
    requests->AddRequest(Storable("Queued"));
    requests->Stop();  // kept and stored
    ASSERT_TRUE(Prefs::Has(PrefName::PendingRequests));

    mc->RestartApp();
    EXPECT_FALSE(Prefs::Has(PrefName::PendingRequests));
    ASSERT_TRUE(RunUntil([&] { return backend->calls == 2 && AtMainMenu(); }, 600));
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(called.empty());
    EXPECT_FALSE(Prefs::Has(PrefName::PendingRequests));
}

}  // namespace

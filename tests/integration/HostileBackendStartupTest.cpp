// The start-up of a returning player whose last run left requests stored, against a backend
// on loopback that answers them in every hostile way: an answer the client cannot read or none
// at all never drops a stored request, and the player reaches the offline reload dialog within
// the request time-outs (then the game once the backend is back); only the backend's own error
// names drop them, and then the start-up goes on.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "StartupFixture.h"
#include "backend/PendingRequestsNode.h"
#include "backend/nodes/UserResultNode.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "backend/requests/WebServiceRequests.h"
#include "core/app/BuildSettings.h"
#include "core/app/ThreadDispatcher.h"
#include "data/saves/Json.h"
#include "engine/Time.h"
#include "engine/http/CurlHttpClient.h"
#include "support/LoopbackHttpServers.h"

namespace brenmoor::testing {
namespace {

// How the backend answers the stored requests' functions.
enum class HostileAnswer {
    ForeignClass,    // a JSON object of a class that is not the answer's
    WrongFieldType,  // a JSON object with a value of the wrong kind
    Garbage,         // a page that is no JSON
    ServerError,     // HTTP 500
    Huge,            // more than the client takes
    Deep,            // nested deeper than the reader goes
    Drip,            // a byte now and then, never the whole body in time
    Silence,         // nothing at all
    ErrorName,       // a backend error name: the restored requests are refused
};

struct HostileCase {
    const char* name;
    HostileAnswer answer;
    // The backend refuses them by its own rule: dropped, and the start-up goes on.
    bool refused = false;
};
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

// The backend: the stored functions (and, when asked, the account request) are answered in the
// mode until healed; the account request gets a player, everything else an empty success.
class HostileBackendServer {
public:
    static constexpr const char* kStoredFunctions[] = {"StoredFirst", "StoredSecond", "StoredThird"};

    explicit HostileBackendServer(HostileAnswer answer) : answer_(answer) {
        http.server.Post(R"(/v1/(\w+)/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string function = request.matches[2];
            bool hostile = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                calls_.push_back({function, request.body});
                hostile = !healed_ && (IsStored(function) || (hostileAccount_ && function == "GetOrCreateUser"));
            }
            if (hostile) {
                Hostile(response);
            } else if (function == "GetOrCreateUser") {
                response.set_content(UserAnswer(), "application/json");
            } else {
                response.set_content("{}", "application/json");
            }
        });
        // The loading screen's reachability probe (a HEAD request).
        http.server.Get("/balance/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("", "text/plain");
        });
        http.Start();
    }
    ~HostileBackendServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        wake_.notify_all();
    }

    void Heal() {
        std::lock_guard<std::mutex> lock(mutex_);
        healed_ = true;
    }
    void HostileToTheAccountRequest() {
        std::lock_guard<std::mutex> lock(mutex_);
        hostileAccount_ = true;
    }
    // The functions called, in order, and the bodies sent.
    std::vector<std::pair<std::string, std::string>> Calls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    std::vector<std::string> Functions() {
        std::vector<std::string> out;
        for (const auto& [function, body] : Calls()) out.push_back(function);
        return out;
    }
    std::string Url(const std::string& path) const { return http.Url(path); }

    static bool IsStored(const std::string& function) {
        return std::find(std::begin(kStoredFunctions), std::end(kStoredFunctions), function) !=
               std::end(kStoredFunctions);
    }

private:
    static std::string UserAnswer() {
        UserResultNode user;
        user.serverTime = DateTime::UtcNow().ToUnixMilliseconds();
        user.sessionToken = "session-2";
        user.userNode = std::make_unique<LocalUserNode>();
        user.userNode->userId = "user-1";
        user.userNode->items.emplace();
        return Json::Serialize(user.ToDictionary());
    }

    // Waits up to the bound, or until the server closes.
    bool Wait(std::chrono::milliseconds bound) {
        std::unique_lock<std::mutex> lock(mutex_);
        return !wake_.wait_for(lock, bound, [this] { return closing_; });
    }

    void Hostile(httplib::Response& response) {
        switch (answer_) {
            case HostileAnswer::ForeignClass:
                response.set_content(R"({"_t":"LocalUserNode","userId":"someone-else"})", "application/json");
                return;
            case HostileAnswer::WrongFieldType:
                response.set_content(R"({"balanceVersion":"latest","error":""})", "application/json");
                return;
            case HostileAnswer::Garbage:
                response.set_content("<html><body>Sign in to the network</body></html>", "text/html");
                return;
            case HostileAnswer::ServerError:
                response.status = 500;
                response.set_content(R"({"error":"MaintenanceActive"})", "application/json");
                return;
            case HostileAnswer::Huge:
                response.set_content(R"({"padding":")" + std::string(17u * 1024u * 1024u, 'x') + R"("})",
                                     "application/json");
                return;
            case HostileAnswer::Deep:
                response.set_content(
                    R"({"balanceVersion":0,"userNode":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
                    "application/json");
                return;
            case HostileAnswer::Drip:
                // At most a few seconds of bytes, each on its own, until the client gives up.
                response.set_chunked_content_provider("application/json",
                                                      [this](size_t offset, httplib::DataSink& sink) {
                                                          if (offset >= 100 || !Wait(std::chrono::milliseconds(300)))
                                                              return false;
                                                          return sink.write(offset == 0 ? "{" : " ", 1);
                                                      });
                return;
            case HostileAnswer::Silence:
                // Longer than the test waits; the server's end wakes it.
                Wait(std::chrono::seconds(30));
                response.status = 504;
                return;
            case HostileAnswer::ErrorName:
                response.set_content(R"({"error":"MaintenanceActive","errorDetail":"back soon"})", "application/json");
                return;
        }
    }

    HostileAnswer answer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool closing_ = false;
    bool healed_ = false;
    bool hostileAccount_ = false;
    std::vector<std::pair<std::string, std::string>> calls_;

public:
    // Last, so that it stops before what its handler touches goes.
    LoopbackHttpServer http;
};

// The request time-out of the test's balance data, in seconds.
constexpr int kHostileTimeoutSeconds = 1;

class HostileBackendStartup : public Startup, public ::testing::WithParamInterface<HostileCase> {
protected:
    HostileBackendStartup() : server(GetParam().answer) {
        // A short time-out in the balance data keeps the slow answers short: the shipped assets
        // with that one value changed, read by the start-up as it reads the shipped ones.
        const std::filesystem::path shipped = engine.assets().root();
        std::filesystem::copy(shipped, assets.path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path database = assets.path() / "BalanceData" / "DescriptionDatabase.json";
        std::string text;
        {
            std::ifstream in(database);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::string from = R"("Settings/WebRequestSettings": {"id": 10207, "timeout": 15})";
        const size_t at = text.find(from);
        databasePatched = at != std::string::npos;
        if (databasePatched)
            text.replace(at, from.size(),
                         R"("Settings/WebRequestSettings": {"id": 10207, "timeout": )" +
                             std::to_string(kHostileTimeoutSeconds) + "}");
        std::ofstream(database, std::ios::trunc) << text;
        engine.assets().SetRoot(assets.path());

        ::setenv("BRENMOOR_SERVICE_URL", server.Url("/v1/").c_str(), 1);
        BuildSettings::Reload();
        engine::HttpClientSettings settings;
        settings.allowPlainHttp = true;
        settings.dispatcher = [](std::function<void()> call) {
            ThreadDispatcher::DispatchOnMainThread(std::move(call));
        };
        WebService::SetHttpClient(std::make_shared<engine::CurlHttpClient>(settings));
        ConnectionValidator::SetContentHost(server.Url("/"));
        ServerErrorReloadMenu::ResetForTesting();

        // The last run left three requests and its session.
        Prefs::OpenStore(dataDir);
        AccountPrefs::SetSessionToken("session-1");
        PendingRequestsNode node;
        node.startRequestId = 12;
        for (const char* function : HostileBackendServer::kStoredFunctions) {
            auto entry = std::make_unique<PendingRequestNode>();
            entry->type = "ValidationRequest";
            ValidationRequest request("Validation", function, DateTime::UtcNow(), nullptr);
            request.AddCommonParameters(0);
            entry->data = request.ToString();
            node.pendingRequests.push_back(std::move(entry));
        }
        Prefs::SetString(PrefName::PendingRequests, Json::Serialize(node.ToDictionary()));
    }
    ~HostileBackendStartup() override {
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetContentHost("");
        ::unsetenv("BRENMOOR_SERVICE_URL");
        BuildSettings::Reload();
    }

    template <class Dialog>
    static Dialog* OpenDialog() {
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (!menu->gameObject().IsPendingDestroy())
                if (auto* dialog = menu->gameObject().GetComponent<Dialog>()) return dialog;
        return nullptr;
    }
    static bool OfflineReloadOpen() { return OpenDialog<OfflineReloadMenu>() != nullptr; }
    // The offline reload dialog's next try, once its wait has passed.
    ::testing::AssertionResult TryAgainAfterTheWait(std::chrono::milliseconds bound) {
        OfflineReloadMenu* reload = OpenDialog<OfflineReloadMenu>();
        if (reload == nullptr) return ::testing::AssertionFailure() << "no offline reload dialog";
        engine.AdvanceRealTime(OfflineReloadMenu::MAX_WAIT_DURATION);
        if (!RunWithNetworkUntil([&] { return reload->enabledTryButton->activeSelf(); }, bound))
            return ::testing::AssertionFailure() << "the try button stays disabled";
        reload->OnTryAgainClick();
        return ::testing::AssertionSuccess();
    }
    // Frames, with time for the loopback to answer, until done or the wall-clock bound passes.
    bool RunWithNetworkUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
        const auto end = std::chrono::steady_clock::now() + bound;
        for (int frame = 0; frame < 20000 && std::chrono::steady_clock::now() < end; ++frame) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // The stored functions the store holds now, in order.
    static std::vector<std::string> Stored() {
        std::vector<std::string> out;
        const std::optional<std::string> text = Prefs::GetString(PrefName::PendingRequests);
        if (!text) return out;
        uint32_t startId = 0;
        for (const auto& request : WebServiceRequestManager::ReadPendingRequests(*text, startId))
            out.push_back(request->endpointName);
        return out;
    }
    static std::vector<std::string> Queued() {
        std::vector<std::string> out;
        if (MainController::instance == nullptr || MainController::instance->webServiceRequestManager == nullptr)
            return out;
        for (const auto& request : MainController::instance->webServiceRequestManager->requests())
            if (request->isPendingRequest()) out.push_back(request->endpointName);
        return out;
    }
    std::vector<std::string> StoredCalls() {
        std::vector<std::string> out;
        for (const std::string& function : server.Functions())
            if (HostileBackendServer::IsStored(function)) out.push_back(function);
        return out;
    }
    // The calls to the function: whether each was marked as the automatic resend.
    std::vector<bool> Resends(const std::string& function) {
        std::vector<bool> out;
        for (const auto& [called, body] : server.Calls()) {
            if (called != function) continue;
            const JsonValue parameters = Json::Deserialize(body);
            const JsonValue* retry = parameters.Find("retry");
            out.push_back(retry != nullptr && retry->IsBool() && retry->AsBool());
        }
        return out;
    }

    const std::vector<std::string> all{std::begin(HostileBackendServer::kStoredFunctions),
                                       std::end(HostileBackendServer::kStoredFunctions)};
    ScopedTempDir assets{"hostile-backend-assets"};
    bool databasePatched = false;
    HostileBackendServer server;
};

// Two sends (the first and its one automatic resend), each within the time-out, and the
// start-up's own time.
constexpr std::chrono::seconds kHostileBound(2 * kHostileTimeoutSeconds + 8);

TEST_P(HostileBackendStartup, NothingStoredIsLostAndThePlayerReachesTheGameOrTheConnectionError) {
    ASSERT_TRUE(databasePatched);
    const HostileCase& c = GetParam();
    const auto started = std::chrono::steady_clock::now();
    Launch();

    if (c.refused) {
        // The backend's own refusal: the restored requests go without a dialog, the account
        // request follows and the player reaches the main menu.
        ASSERT_TRUE(RunWithNetworkUntil(AtMainMenu, kHostileBound)) << ::testing::PrintToString(server.Functions());
        EXPECT_EQ(StoredCalls(), (std::vector<std::string>{"StoredFirst"}));
        EXPECT_TRUE(Stored().empty());
        EXPECT_FALSE(OfflineReloadOpen());
        return;
    }

    // No answer: the first stored request is resent once, with its id, then the queue pauses
    // on the offline reload dialog; the account request waits behind it and nothing is dropped.
    ASSERT_TRUE(RunWithNetworkUntil(OfflineReloadOpen, kHostileBound)) << ::testing::PrintToString(server.Functions());
    EXPECT_LT(std::chrono::steady_clock::now() - started, kHostileBound);
    EXPECT_EQ(engine::SceneManager::Get().ActiveSceneName(), GameConstants::APPLICATION_LOADING_SCENE);
    EXPECT_EQ(StoredCalls(), (std::vector<std::string>{"StoredFirst", "StoredFirst"}));
    EXPECT_TRUE(Resends("GetOrCreateUser").empty()) << "the account request waits behind the stored ones";
    EXPECT_EQ(Resends("StoredFirst"), (std::vector<bool>{false, true}));
    for (const auto& [function, body] : server.Calls()) {
        if (function != "StoredFirst") continue;
        const JsonValue sent = Json::Deserialize(body);
        ASSERT_NE(sent.Find("requestId"), nullptr);
        EXPECT_EQ(sent.Find("requestId")->AsInt(), 12) << "a resend keeps the id";
    }
    EXPECT_EQ(Queued(), all);
    EXPECT_EQ(Stored(), all);

    // Trying again while the backend still fails pauses at once, with no second resend.
    WebServiceRequestManager* requests = MainController::instance->webServiceRequestManager;
    ASSERT_TRUE(TryAgainAfterTheWait(kHostileBound));
    ASSERT_TRUE(RunWithNetworkUntil([&] { return StoredCalls().size() == 3 && !requests->enabled(); }, kHostileBound));
    EXPECT_TRUE(OfflineReloadOpen());
    EXPECT_EQ(Stored(), all);

    // Back: the next try sends every stored request once more, in order, then the account
    // request; the dialog closes and the player reaches the main menu.
    server.Heal();
    ASSERT_TRUE(TryAgainAfterTheWait(kHostileBound));
    ASSERT_TRUE(RunWithNetworkUntil(AtMainMenu, kHostileBound)) << ::testing::PrintToString(server.Functions());
    EXPECT_EQ(StoredCalls(), (std::vector<std::string>{"StoredFirst", "StoredFirst", "StoredFirst", "StoredFirst",
                                                       "StoredSecond", "StoredThird"}));
    EXPECT_FALSE(OfflineReloadOpen());
    EXPECT_TRUE(Stored().empty());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// The account request met the same way, with nothing stored: the same endings, on its own.
TEST_P(HostileBackendStartup, TheAccountRequestAloneMeetsTheSameEndings) {
    ASSERT_TRUE(databasePatched);
    const HostileCase& c = GetParam();
    Prefs::DeletePref(PrefName::PendingRequests);
    server.HostileToTheAccountRequest();
    Launch();

    if (c.refused) {
        // A backend error name on the account request has its own dialog.
        ASSERT_TRUE(RunWithNetworkUntil([] { return OpenDialog<ServerMaintenanceMenu>() != nullptr; }, kHostileBound))
            << ::testing::PrintToString(server.Functions());
        EXPECT_EQ(Resends("GetOrCreateUser"), (std::vector<bool>{false}));
        EXPECT_FALSE(OfflineReloadOpen());
        return;
    }
    ASSERT_TRUE(RunWithNetworkUntil(OfflineReloadOpen, kHostileBound)) << ::testing::PrintToString(server.Functions());
    EXPECT_EQ(Resends("GetOrCreateUser"), (std::vector<bool>{false, true}));
    EXPECT_EQ(ServerErrorReloadMenu::openCount(), 0);
    server.Heal();
    ASSERT_TRUE(TryAgainAfterTheWait(kHostileBound));
    ASSERT_TRUE(RunWithNetworkUntil(AtMainMenu, kHostileBound)) << ::testing::PrintToString(server.Functions());
    EXPECT_EQ(MainController::instance->localUser->userId, "user-1");
    EXPECT_FALSE(OfflineReloadOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HostileBackendStartup,
    ::testing::Values(HostileCase{"ForeignClass", HostileAnswer::ForeignClass},
                      HostileCase{"WrongFieldType", HostileAnswer::WrongFieldType},
                      HostileCase{"Garbage", HostileAnswer::Garbage},
                      HostileCase{"ServerError", HostileAnswer::ServerError}, HostileCase{"Huge", HostileAnswer::Huge},
                      HostileCase{"Deep", HostileAnswer::Deep}, HostileCase{"Drip", HostileAnswer::Drip},
                      HostileCase{"Silence", HostileAnswer::Silence},
                      HostileCase{"ErrorName", HostileAnswer::ErrorName, true}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brenmoor::testing

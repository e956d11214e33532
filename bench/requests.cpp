// 1,000 queued storable requests through the request manager (frames stepped without
// waiting) to a cpp-httplib server on loopback, against bare libcurl posting the same bodies
// one after another in the same run. Reported as requests per second.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/WebServiceRequestManager.h"
#include "backend/requests/WebServiceRequests.h"
#include "backend/services/OnlineValidationService.h"
#include "core/app/ThreadDispatcher.h"
#include "data/saves/Json.h"
#include "data/saves/Prefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/http/CurlHttpClient.h"

namespace {

using namespace brenmoor;

constexpr int kRequests = 1000;

class Server {
public:
    Server() {
        server_.Post(R"(/v1/(\w+)/(\w+))", [this](const httplib::Request&, httplib::Response& response) {
            served_.fetch_add(1, std::memory_order_relaxed);
            response.set_content("{}", "application/json");
        });
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::atomic<int> served_{0};
    int port_ = 0;
    std::thread thread_;
};

Server& TheServer() {
    static Server server;
    return server;
}

std::vector<std::string> Bodies() {
    std::vector<std::string> bodies;
    for (int i = 0; i < kRequests; ++i) {
        ValidationRequest request("Validation", "EquipSkin", DateTime::UtcNow(), nullptr);
        request.SetParameter("skinId", JsonValue(i));
        request.AddCommonParameters(1);
        bodies.push_back(Json::Serialize(JsonValue(request.parameters)));
    }
    return bodies;
}

void BM_RequestManager(benchmark::State& state) {
    engine::Log::SetSink([](const engine::LogRecord&) {});
    const auto dir = std::filesystem::temp_directory_path() / ("bench_requests_" + std::to_string(::getpid()));
    engine::Preferences store(dir);
    Prefs::Attach(&store);
    engine::EngineSettings settings;
    settings.createDataPath = false;
    engine::Engine engine(settings);
    ThreadDispatcher::Create();
    engine::HttpClientSettings http;
    http.allowPlainHttp = true;
    http.dispatcher = [](std::function<void()> call) { ThreadDispatcher::DispatchOnMainThread(std::move(call)); };
    WebService::SetHttpClient(std::make_shared<engine::CurlHttpClient>(http));
    auto* manager = engine::GameObject::Create("Requests")->AddComponent<WebServiceRequestManager>();
    OnlineValidationService validation(TheServer().Url("/v1/ValidationService/"), "key", manager);
    manager->RegisterWebService(&validation);
    int64_t done = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) validation.EquipSkin(i);
        while (!manager->requests().empty() || manager->isRequestInProgress()) engine.Step(0.0f);
        done += kRequests;
    }
    state.counters["requests_per_second"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
    WebService::SetHttpClient(nullptr);
    Prefs::Attach(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RequestManager)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_BareCurl(benchmark::State& state) {
    const std::vector<std::string> bodies = Bodies();
    const std::string url = TheServer().Url("/v1/ValidationService/EquipSkin");
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/json");
    headers = curl_slist_append(headers, "X-API-Key: key");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    int64_t done = 0;
    for (auto _ : state) {
        for (const std::string& body : bodies) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
            if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("post failed");
        }
        done += kRequests;
    }
    state.counters["requests_per_second"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}
BENCHMARK(BM_BareCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

// 10,000 analytics events sent in one frame through the suite and the relay platform to a
// cpp-httplib relay on loopback, frames stepped until the relay has accepted every one,
// against bare libcurl posting the same bodies through its multi interface with the same
// connection limit, in the same run. Reported as events per second.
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

#include "core/app/ThreadDispatcher.h"
#include "data/saves/Json.h"
#include "data/saves/Prefs.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/http/CurlHttpClient.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsRelaySettings.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/analytics/GooglePubSubAnalyticsPlatform.h"

namespace {

using namespace brenmoor;

// The batch that one iteration sends. Both benchmarks use it, so that their rates are for equal
// work.
constexpr int kEvents = 10000;

class Relay {
public:
    Relay() {
        server_.Post("/relay", [this](const httplib::Request&, httplib::Response& response) {
            // Counted before the reply is written, so a sender that has its reply is already in
            // the count. Relaxed order is enough, since the counter guards no other data.
            accepted_.fetch_add(1, std::memory_order_relaxed);
            response.set_content("{}", "application/json");
        });
        // Lets each small reply go out at once instead of being held back to be joined with later
        // data.
        server_.set_tcp_nodelay(true);
        // The system picks a free port, which Url() then needs, so the bind comes before the
        // server thread starts.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind() blocks until the server is stopped, hence the thread of its own. The
        // constructor then waits until the server runs, so no caller gets a relay that is not yet
        // serving.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Relay() {
        // Makes listen_after_bind() return. Without it the join would wait for ever.
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/relay"; }
    int accepted() const { return accepted_.load(); }

private:
    httplib::Server server_;
    std::atomic<int> accepted_{0};
    int port_ = 0;
    std::thread thread_;
};

// Started on the first call and shared by both benchmarks. The count is never set back, so a
// caller must compare two readings of it.
Relay& TheRelay() {
    static Relay relay;
    return relay;
}

// The index becomes the score, so the events of a batch differ in that one value. Bodies() starts
// from the same event, to keep the two sides alike.
AnalyticsEvent MakeEvent(int i) {
    AnalyticsEvent event(AnalyticsEventName::matchEnd);
    event.AddParam(AnalyticsEventParameter::matchType, "EndlessMode");
    event.AddParam(AnalyticsEventParameter::matchScore, i);
    event.AddParam(AnalyticsEventParameter::quitGame, false);
    return event;
}

void BM_AnalyticsRelay(benchmark::State& state) {
    // Drops all log records, so that writing them is not part of what is timed.
    engine::Log::SetSink([](const engine::LogRecord&) {});
    // The process id keeps two runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("bench_analytics_relay_" + std::to_string(::getpid()));
    {
        // The store, engine and suite live in this inner block, so they are gone before their
        // directory is removed.
        engine::Preferences store(dir);
        Prefs::Attach(&store);
        engine::EngineSettings settings;
        settings.createDataPath = false;
        engine::Engine engine(settings);
        ThreadDispatcher::Create();
        engine::HttpClientSettings http;
        http.allowPlainHttp = true;
        // The same limit that the bare libcurl side sets on its multi handle.
        http.maxConnections = AnalyticsRelaySettings::MAX_CONNECTIONS;
        // Calls from the client are passed on to the main thread, the one that steps the engine
        // here.
        http.dispatcher = [](std::function<void()> call) { ThreadDispatcher::DispatchOnMainThread(std::move(call)); };
        std::vector<std::unique_ptr<IAnalyticsPlatform>> platforms;
        platforms.push_back(std::make_unique<GooglePubSubAnalyticsPlatform>(
            TheRelay().Url(), "key", nullptr, std::make_shared<engine::CurlHttpClient>(http)));
        // Taken before the vector is moved into the suite. The move hands over ownership but
        // leaves the platform at its address, and the cast holds because the only element was just
        // made as this type.
        auto* platform = static_cast<GooglePubSubAnalyticsPlatform*>(platforms.front().get());
        AnalyticsSuite suite(std::move(platforms), "1.0.0");
        // Whatever starting the suite queues is drained before the timed loop, so that it does not
        // count towards the first batch.
        suite.Start();
        while (!platform->analyticsEventQueue().empty()) engine.Step(0.0f);
        int64_t done = 0;
        for (auto _ : state) {
            const int before = TheRelay().accepted();
            for (int i = 0; i < kEvents; ++i) {
                AnalyticsEvent event = MakeEvent(i);
                AnalyticsSuite::Send(event);
            }
            while (!platform->analyticsEventQueue().empty()) engine.Step(0.0f);
            // An empty queue alone is not proof. The relay must have counted exactly one batch
            // more than before, so both lost and repeated events fail here.
            if (TheRelay().accepted() - before != kEvents) state.SkipWithError("not every event was accepted");
            done += kEvents;
        }
        state.counters["events_per_second"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
        // Detached while the store still exists, since it is destroyed at the end of this block.
        Prefs::Attach(nullptr);
    }
    std::filesystem::remove_all(dir);
}
// Wall time, because the relay works on other threads and the benchmark thread's own CPU time
// would miss that. The events_per_second rate is divided by the same time.
BENCHMARK(BM_AnalyticsRelay)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// libcurl takes any return value other than the full size as a write error and fails the transfer.
// With no callback set it would print the replies to stdout.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// The same bodies the relay platform writes (the stamps and ids of one event's form).
std::vector<std::string> Bodies() {
    std::vector<std::string> bodies;
    bodies.reserve(kEvents);
    for (int i = 0; i < kEvents; ++i) {
        AnalyticsEvent event = MakeEvent(i);
        // The same version string that the suite is given in BM_AnalyticsRelay.
        event.AddParam(AnalyticsEventParameter::clientVersion, "1.0.0");
        JsonValue::Object params = event.eventParams();
        params.emplace_back("eventTimestamp", JsonValue(1767000000.123));
        params.emplace_back("userID", JsonValue(std::string("0d8f6c1e-2b7a-4c55-9e31-6a1f0b2c3d4e")));
        params.emplace_back("sessionID", JsonValue(std::string("6a1f0b2c-3d4e-4c55-9e31-0d8f6c1e2b7a")));
        params.emplace_back("eventName", JsonValue(std::string("matchEnd")));
        params.emplace_back("eventUUID", JsonValue(std::string("9e310d8f-6c1e-4b7a-8c55-6a1f0b2c3d4e")));
        params.emplace_back("operatingSystem", JsonValue(std::string("LINUX")));
        bodies.push_back(Json::Serialize(JsonValue(std::move(params))));
    }
    return bodies;
}

void BM_BareCurlMulti(benchmark::State& state) {
    // Serialised before the timing starts, so the loop measures posting alone. The strings must
    // stay in place while transfers run, as libcurl only keeps pointers to them.
    const std::vector<std::string> bodies = Bodies();
    const std::string url = TheRelay().Url();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = curl_multi_init();
    // All 10,000 handles are added at once, and those above the limit wait inside the multi handle
    // for a free connection. It is created outside the loop, so connections can be reused from one
    // iteration to the next.
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(AnalyticsRelaySettings::MAX_CONNECTIONS));
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/json");
    headers = curl_slist_append(headers, "x-api-key: key");
    // A header name with nothing after the colon removes that header, so libcurl never waits for a
    // 100-continue reply before sending a body.
    headers = curl_slist_append(headers, "Expect:");
    int64_t done = 0;
    for (auto _ : state) {
        std::vector<CURL*> handles;
        handles.reserve(bodies.size());
        for (const std::string& body : bodies) {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            // The pointer is not copied. The size set next spares libcurl from measuring the
            // string.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_multi_add_handle(multi, easy);
            handles.push_back(easy);
        }
        int running = 0;
        int failed = 0;
        // Moves all transfers on, collects those that finished, then sleeps until a socket is
        // ready or a second has passed. The wait is left out once nothing runs, so the last round
        // ends at once.
        do {
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE && message->data.result != CURLE_OK) ++failed;
            if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        } while (running > 0);
        if (failed > 0) state.SkipWithError("a post failed");
        // An easy handle has to leave the multi handle before it is cleaned up.
        for (CURL* easy : handles) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        done += kEvents;
    }
    state.counters["events_per_second"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
    // The easy handles only point to this list, so it is freed after the last of them is gone.
    curl_slist_free_all(headers);
    curl_multi_cleanup(multi);
}
BENCHMARK(BM_BareCurlMulti)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

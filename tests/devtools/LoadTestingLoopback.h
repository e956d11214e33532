#pragma once
// The load-testing bots against loopback servers in the test's process: a cpp-httplib backend
// that records every call with its session header and answers each function from a script
// (or its default answer), and our netcode.io game server that hands out connect tokens and
// sends state packets built from reliable messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "backend/requests/WebService.h"
#include "core/app/CoroutineManager.h"
#include "core/app/ThreadDispatcher.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/saves/Json.h"
#include "data/saves/CredentialPrefs.h"
#include "data/saves/Prefs.h"
#include "devtools/LoadTestingWebServices.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/io/Base64.h"
#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"
#include "engine/netcode/Clock.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/realtime/MessageReliabilityService.h"
#include "net/realtime/NetcodeIOServerService.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/NetcodeLinkServer.h"
#include "net/realtime/NetcodeTickComponent.h"
#include "support/EngineTestSupport.h"
#include "support/LoopbackHttpServers.h"
#include "support/TestPaths.h"

namespace brenmoor::testing {
namespace load_testing_loopback {

struct BackendCall {
    std::string folder;    // "UserService"
    std::string function;  // "GetOrCreateUser"
    std::string body;
    std::string sessionHeader;  // "X-Session-Token", empty when not sent
    JsonValue Get(std::string_view key) const {
        JsonValue parsed = Json::Deserialize(body);
        const JsonValue* found = parsed.Find(key);
        return found != nullptr ? *found : JsonValue();
    }
    bool Has(std::string_view key) const { return !Get(key).IsNull(); }
};

class LoadTestingBackend {
public:
    LoadTestingBackend() {
        http.server.Post(R"(/v1/(\w+)/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            std::string body = "{}";
            {
                std::lock_guard<std::mutex> lock(mutex_);
                const std::string function = request.matches[2];
                calls_.push_back({request.matches[1], function, request.body,
                                  request.get_header_value(SessionWebService::SESSION_TOKEN_HEADER_NAME)});
                auto& queue = answers_[function];
                if (!queue.empty()) {
                    body = queue.front();
                    queue.pop_front();
                } else if (auto found = defaults_.find(function); found != defaults_.end()) {
                    body = found->second();
                }
            }
            response.set_content(body, "application/json");
        });
        http.Start();
    }
    // The next answer to the function.
    void Answer(const std::string& function, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[function].push_back(std::move(body));
    }
    // What the function answers once its script is used up ("{}" without one).
    void Default(const std::string& function, std::function<std::string()> body) {
        std::lock_guard<std::mutex> lock(mutex_);
        defaults_[function] = std::move(body);
    }
    std::vector<BackendCall> Calls(const std::string& function = {}) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (function.empty()) return calls_;
        std::vector<BackendCall> some;
        for (const BackendCall& call : calls_)
            if (call.function == function) some.push_back(call);
        return some;
    }
    std::vector<std::string> Functions() {
        std::vector<std::string> names;
        for (const BackendCall& call : Calls()) names.push_back(call.function);
        return names;
    }
    LoadTestingBackendSettings Settings() const {
        LoadTestingBackendSettings settings;
        settings.userServiceUrl = http.Url("/v1/UserService/");
        settings.validationServiceUrl = http.Url("/v1/ValidationService/");
        settings.matchmakerUrl = http.Url("/v1/MatchmakerService/");
        settings.apiKey = "progression-key";
        settings.matchmakerApiKey = "matchmaker-key";
        return settings;
    }

private:
    std::mutex mutex_;
    std::vector<BackendCall> calls_;
    std::map<std::string, std::deque<std::string>> answers_;
    std::map<std::string, std::function<std::string()>> defaults_;

public:
    // Last, so that it stops before what its handler touches goes.
    LoopbackHttpServer http;
};

// The netcode.io link's clock, set before the engine and cleared after it.
struct SimulatedNetcodeClock {
    SimulatedNetcodeClock() { NetcodeLink::NetcodeLinkManager::SetClock(&clock); }
    ~SimulatedNetcodeClock() { NetcodeLink::NetcodeLinkManager::SetClock(nullptr); }
    engine::netcode::SimulatedClock clock;
};

// The engine, a preferences store of the test's own, the HTTP client that reaches loopback over
// plain http, the shipped database, and the netcode.io link on a simulated clock.
class LoadTestingLoopbackTest : public SimulatedNetcodeClock, public engine::testing::EngineTest {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("load_testing_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        store = std::make_unique<engine::Preferences>(dir);
        Prefs::Attach(store.get());
        ThreadDispatcher::Create();
        CoroutineManager::ClearDestroyed();
        engine::HttpClientSettings settings;
        settings.allowPlainHttp = true;
        settings.dispatcher = [](std::function<void()> call) {
            ThreadDispatcher::DispatchOnMainThread(std::move(call));
        };
        WebService::SetHttpClient(std::make_shared<engine::CurlHttpClient>(settings));
        DescriptionDatabase::SetInstance(
            DescriptionDatabase::FromJson(ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
        NetcodeLink::NetcodeLinkManager::Init();
        engine::GameObject::Create("NetcodeTick")->AddComponent<NetcodeTickComponent>();
        host = engine::GameObject::Create("Bots")->AddComponent<engine::testing::Recorder>(&log, "Host");
    }
    void TearDown() override {
        WebService::SetHttpClient(nullptr);
        DescriptionDatabase::SetInstance(nullptr);
        Prefs::Attach(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }
    // One frame of `dt` on the engine and the netcode clock.
    void Frame(float dt = 1.0f / 60.0f) {
        clock.Advance(dt);
        engine.Step(dt);
    }
    // Frames in real time (the servers answer on their own threads) until done, bounded.
    bool RunUntil(const std::function<bool()>& done, const std::function<void()>& each = nullptr,
                  float dt = 1.0f / 60.0f) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            if (each) each();
            Frame(dt);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Preferences> store;
    engine::Component* host = nullptr;
};

// Our netcode.io server with one packet builder per connection, as a game server stamps its
// packets.
class LoadTestingGameServer {
public:
    LoadTestingGameServer() {
        server.Listen("127.0.0.1", 0);
        connected_ = server.ConnectedEvent().Subscribe([this](std::int32_t id) { connections.push_back(id); });
        received_ = server.MessageEvent().Subscribe([this](std::int32_t id, std::span<const std::uint8_t> bytes) {
            packets[id].emplace_back(bytes.begin(), bytes.end());
        });
    }
    std::string Token() {
        return engine::Base64::Encode(server.GetToken("127.0.0.1", server.server()->internalServer().address().port));
    }
    std::string TokenAnswer() { return R"({"token":")" + Token() + R"(","clusterName":"loopback"})"; }

    // Sends one state packet with the records to the connection.
    template <class... Records>
    void Send(std::int32_t connection, const Records&... records) {
        Channel& channel = channels_[connection];
        std::vector<std::uint8_t> scratch(16);
        engine::ByteStreamWriter header{std::span<std::uint8_t>(scratch)};
        engine::netcode::Stopwatch* stopwatch = nullptr;
        channel.reliability.SendPacket(header, channel.sequence, stopwatch);
        engine::ByteStreamReader fields(scratch.data(), header.Length());
        IncomingGameStateMessage message = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
        message.rawSequence = fields.ReadUShort();
        message.ack = fields.ReadUShort();
        message.ackBits = fields.ReadUInt();
        channel.sendTime += 16;
        message.sendTime = channel.sendTime;
        message.serverTime = channel.sendTime;
        auto add = [&](auto record) {
            record.rawSequence = message.rawSequence;
            message.reliableMessages.AddMessage(record);
        };
        (add(records), ...);
        (void)add;
        std::vector<std::uint8_t> bytes(4096);
        engine::ByteStreamWriter writer{std::span<std::uint8_t>(bytes)};
        message.Write(writer, 0);
        channel.sequence = message.rawSequence;
        message.Dispose();
        bytes.resize(static_cast<std::size_t>(writer.Length()));
        server.SendMessage(connection, bytes);
    }
    // The move counts of the client's packets so far (the byte after the header and the time).
    std::vector<int> MoveCounts(std::int32_t connection) {
        std::vector<int> counts;
        for (const auto& packet : packets[connection])
            if (packet.size() > 12) counts.push_back(packet[12]);
        return counts;
    }

    NetcodeIOServerService server;
    std::vector<std::int32_t> connections;
    std::map<std::int32_t, std::vector<std::vector<std::uint8_t>>> packets;

private:
    struct Channel {
        MessageReliabilityService reliability;
        std::uint16_t sequence = 0;
        std::uint32_t sendTime = 0;
    };
    std::map<std::int32_t, Channel> channels_;
    engine::Subscription connected_;
    engine::Subscription received_;
};

}  // namespace load_testing_loopback
}  // namespace brenmoor::testing

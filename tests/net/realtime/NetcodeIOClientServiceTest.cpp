// The client service over a link client, against the in-process local server on a simulated
// clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/netcode/Clock.h"
#include "net/realtime/NetcodeIOClientService.h"
#include "net/realtime/NetcodeIOServerService.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/NetcodeLinkServer.h"
#include "net/realtime/NetcodeTickComponent.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace netcode_io_client_service_test {
namespace {

using NetcodeLink::NetcodeLinkManager;

// Packs each group of three bytes into 24 bits and emits four 6-bit characters; bytes missing from
// the last group count as zero bits and their characters become '='. The single byte 'a' (0x61)
// gives the indices 24 and 16, hence "YQ==". Empty input gives an empty string.
std::string Base64(const std::vector<std::uint8_t>& bytes) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
    }
    return out;
}

// The link manager is given a pointer to the fixture's clock, so the clock is declared first:
// members are destroyed in reverse order, and it outlives the engine and the server.
class NetcodeIOClientServiceTest : public ::testing::Test {
protected:
    NetcodeIOClientServiceTest() : engine(engine::testing::QuietSettings()) {
        NetcodeLinkManager::SetClock(&clock);
        NetcodeLinkManager::Init();
        engine::GameObject::Create("MainController")->AddComponent<NetcodeTickComponent>();
    }
    // This body runs before any member is destroyed, so the manager drops its pointer while the
    // clock still exists.
    ~NetcodeIOClientServiceTest() override { NetcodeLinkManager::SetClock(nullptr); }

    // Each round moves simulated time and the engine by the same 1/60 s, updates the client and
    // only then tests the condition. The default 400 frames are about 6.7 simulated seconds. The
    // condition is evaluated once more after the last frame, so it must tolerate repeated calls.
    bool StepUntil(const std::function<bool()>& done, NetcodeIOClientService& client, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 60.0);
            engine.Step(1.0f / 60.0f);
            client.Update();
            if (done()) return true;
            // Simulated time does not wait for real datagrams; this short real pause gives them a
            // chance to arrive between frames.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }

    engine::netcode::SimulatedClock clock;
    engine::Engine engine;
    NetcodeIOServerService server;
};

TEST_F(NetcodeIOClientServiceTest, AConnectionThatNeedsItsIdIsReportedWithTheFirstPacket) {
    // Port 0 lets the system pick a free port, which is read back below because the token must
    // name it.
    server.Listen("127.0.0.1", 0);
    ASSERT_TRUE(server.listening());
    const int port = server.server()->internalServer().address().port;

    NetcodeIOClientService client(true);
    EXPECT_EQ(client.lastNotDisconnectedStatus(), "Initialized");
    EXPECT_EQ(client.connectionId(), -1);
    std::vector<std::string> events;
    // The id is read inside the handler, so the recorded text shows that it was already set when
    // the event fired.
    client.ConnectedEvent.Add([&] { events.push_back("connected " + std::to_string(client.connectionId())); });
    client.MessageEvent.Add([&](const ClientService::Packets&) { events.push_back("message"); });
    client.DisconnectedEvent.Add([&] { events.push_back("disconnected"); });
    int failures = 0;
    client.Connect(Base64(server.GetToken("127.0.0.1", port)), [&] { ++failures; });

    // Waits on the link's own status: IsConnected() would stay false here, since the server has
    // sent nothing yet.
    ASSERT_TRUE(StepUntil([&] { return client.status() == NetcodeLink::NetcodeClientStatus::Connected; }, client));
    EXPECT_FALSE(client.IsConnected());  // no packet yet, so no id
    EXPECT_TRUE(events.empty());
    // A datagram can be late on a loaded machine: send again until one arrives.
    bool received = false;
    for (int attempt = 0; attempt < 5 && !received; ++attempt) {
        server.BroadcastMessage(std::vector<std::uint8_t>{1, 2, 3});
        // 120 frames are two simulated seconds for each attempt.
        received = StepUntil([&] { return !events.empty(); }, client, 120);
    }
    ASSERT_TRUE(received);
    // Stepping stops after the first frame that records an event, so both events must come from
    // that same frame.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "connected 0");
    EXPECT_EQ(events[1], "message");
    // Repeated broadcasts may deliver several messages, but the connection is announced once.
    EXPECT_EQ(std::count(events.begin(), events.end(), "connected 0"), 1);
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(client.lastNotDisconnectedStatus(), "Connected");

    // The server shuts down (telling its clients): the loss is reported once, on an update,
    // and the change to Disconnected is not kept as the last status.
    server.server()->internalServer().Stop();
    const std::size_t before = events.size();
    // Checking the last event as well as the size keeps a late message from ending the wait.
    ASSERT_TRUE(StepUntil([&] { return events.size() > before && events.back() == "disconnected"; }, client, 1200));
    EXPECT_EQ(events.back(), "disconnected");
    EXPECT_EQ(client.connectionId(), -1);
    EXPECT_EQ(client.lastNotDisconnectedStatus(), "Connected");
    for (int i = 0; i < 5; ++i) client.Update();
    EXPECT_EQ(std::count(events.begin(), events.end(), "disconnected"), 1);
    // Losing an established connection does not call the failure callback given to Connect.
    EXPECT_EQ(failures, 0);
    client.Destroy();
}

TEST_F(NetcodeIOClientServiceTest, ATokenThatIsNotBase64IsAFormatError) {
    NetcodeIOClientService client(false);
    EXPECT_THROW(client.Connect("not base64!", [] {}), FormatError);
    // Three characters are not a whole group of four, even though each is in the alphabet.
    EXPECT_THROW(NetcodeIOClientService::DecodeBase64("abc"), FormatError);
    EXPECT_EQ(NetcodeIOClientService::DecodeBase64("YWJj"), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
    EXPECT_EQ(NetcodeIOClientService::DecodeBase64("YQ=="), (std::vector<std::uint8_t>{'a'}));
    EXPECT_FALSE(client.IsConnected());
    std::uint8_t bytes[1] = {0};
    client.SendMessage(bytes, nullptr);  // not connected: dropped, no error
    client.Destroy();
    client.Destroy();  // the link client is already gone: nothing
}

}  // namespace
}  // namespace netcode_io_client_service_test
}  // namespace brenmoor

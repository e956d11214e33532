// The packet fault proxies in a game client's chain over a loopback match against our own
// netcode.io server: what each direction loses, how late it arrives and how many bytes a
// second get through, measured where the packets arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "LoopbackPeer.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/netcode/Clock.h"
#include "net/realtime/BandwidthThrottlingClientServiceProxy.h"
#include "net/realtime/GameClient.h"
#include "net/realtime/NetcodeIOServerService.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/NetcodeLinkServer.h"
#include "net/realtime/NetcodeTickComponent.h"
#include "net/realtime/PacketDelayingClientServiceProxy.h"
#include "net/realtime/PacketDroppingClientServiceProxy.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace fault_injection_loopback_test {

using NetcodeLink::NetcodeLinkManager;

constexpr double kFrame = 1.0 / 60.0;

std::uint16_t SequenceOf(std::span<const std::uint8_t> bytes) {
    std::uint16_t sequence = 0;
    if (bytes.size() >= 2) std::memcpy(&sequence, bytes.data(), 2);  // little-endian, as the machines here
    return sequence;
}

// On top of the chain: the client's side of the wire as the game sees it.
class Recorder final : public ClientServiceProxy {
public:
    explicit Recorder(const engine::netcode::IClock& clock) : clock_(clock) {}
    void SendMessage(std::span<const std::uint8_t> buffer, engine::netcode::Stopwatch* stopwatch) override {
        sentAt[SequenceOf(buffer)] = clock_.NowSeconds();
        if (realClientService() != nullptr) realClientService()->SendMessage(buffer, stopwatch);
    }
    void OnMessage(const Packets& packets) override {
        for (const auto& packet : packets) {
            const auto bytes = packet.PacketBuffer->data();
            receivedAt[SequenceOf(bytes)] = clock_.NowSeconds();
            received.push_back({clock_.NowSeconds(), static_cast<int>(bytes.size())});
        }
        FireMessageEvent(packets);
    }
    struct Arrival {
        double time;
        int size;
    };
    std::map<std::uint16_t, double> sentAt, receivedAt;
    std::vector<Arrival> received;

private:
    const engine::netcode::IClock& clock_;
};

struct ClockScope {
    explicit ClockScope(engine::netcode::IClock* clock) { NetcodeLinkManager::SetClock(clock); }
    ~ClockScope() { NetcodeLinkManager::SetClock(nullptr); }
};

// The transport's set-up, before the server and the client that need it.
struct LinkScope {
    LinkScope() {
        NetcodeLinkManager::Init();
        engine::GameObject::Create("MainController")->AddComponent<NetcodeTickComponent>();
    }
};

// A connected match; each Frame advances the simulated clock by a 60th of a second, lets
// the server send one state packet and the client one move packet.
class Loopback {
public:
    Loopback() : scope_(&clock), engine_(engine::testing::QuietSettings()), recorder(clock) {
        server.Listen("127.0.0.1", 0);
        connected_ = server.ConnectedEvent().Subscribe([this](std::int32_t id) { connection = id; });
        received_ = server.MessageEvent().Subscribe([this](std::int32_t, std::span<const std::uint8_t> bytes) {
            serverReceivedAt[SequenceOf(bytes)] = clock.NowSeconds();
            serverReceived.push_back({clock.NowSeconds(), static_cast<int>(bytes.size())});
            peer.Receive(bytes);
        });
        client.AddMessageListener([this](IncomingGameStateMessage&) { ++statesSeen; });
    }
    ~Loopback() {
        client.Disconnect();
        client.Destroy();
    }

    // Connects, then puts the proxies (bottom first) and the recorder into the chain.
    bool Connect(std::initializer_list<ClientServiceProxy*> proxies) {
        const int port = server.server()->internalServer().address().port;
        client.Connect(loopback_peer::Base64(server.GetToken("127.0.0.1", port)), "local", [] {});
        for (int frame = 0; frame < 600 && (connection < 0 || !client.IsConnected()); ++frame) Step();
        if (connection < 0 || !client.IsConnected()) return false;
        for (ClientServiceProxy* proxy : proxies) client.AddClientServiceProxy(*proxy);
        client.AddClientServiceProxy(recorder);
        return true;
    }
    void Frame(bool send = true) {
        Step();
        if (!send) return;
        // The state's 32-bit millisecond stamp wraps, as the clock's epoch milliseconds do not fit it.
        const auto millis = static_cast<std::uint64_t>(clock.NowSeconds() * 1000.0);
        const std::vector<std::uint8_t> bytes = peer.Build(static_cast<std::uint32_t>(millis));
        serverSentAt[peer.lastSequence] = clock.NowSeconds();
        server.SendMessage(connection, bytes);
        ++serverSent;
        client.SendPlayerMoves({}, static_cast<float>(clock.NowSeconds()));
        ++clientSent;
    }
    // Frames with nothing sent, so that what is on its way arrives.
    void Drain(int frames = 30) {
        for (int i = 0; i < frames; ++i) Frame(false);
    }

private:
    void Step() {
        clock.Advance(kFrame);
        engine_.Step(static_cast<float>(kFrame));
        client.Update();
        // Time for the datagrams just sent to reach the other socket.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

public:
    // In this order: what the client points at outlives it, the subscriptions go before the server.
    engine::netcode::SimulatedClock clock;

private:
    ClockScope scope_;
    engine::Engine engine_;
    LinkScope link_;

public:
    Recorder recorder;
    NetcodeIOServerService server;
    loopback_peer::ServerPeer peer;
    GameClient client{nullptr, false, 60};
    std::int32_t connection = -1;
    int serverSent = 0, clientSent = 0, statesSeen = 0;
    std::map<std::uint16_t, double> serverSentAt, serverReceivedAt;
    std::vector<Recorder::Arrival> serverReceived;

private:
    engine::Subscription connected_, received_;
};

TEST(FaultInjectionLoopbackTest, DropsItsShareOfEachDirectionsPackets) {
    struct Case {
        float percent;
        int minKeptPercent, maxKeptPercent;
    };
    for (const Case& c : {Case{0.0f, 100, 100}, Case{50.0f, 35, 65}, Case{100.0f, 0, 0}}) {
        SCOPED_TRACE(c.percent);
        engine::SeededRandom draws(1234);
        PacketDroppingClientServiceProxy dropping(c.percent, c.percent);
        dropping.randomSource = &draws;
        Loopback match;
        ASSERT_TRUE(match.Connect({&dropping}));
        for (int frame = 0; frame < 200; ++frame) match.Frame();
        match.Drain();
        const auto kept = [](std::size_t arrived, int sent) { return static_cast<int>(arrived * 100 / sent); };
        const int incoming = kept(match.recorder.received.size(), match.serverSent);
        const int outgoing = kept(match.serverReceived.size(), match.clientSent);
        EXPECT_GE(incoming, c.minKeptPercent);
        EXPECT_LE(incoming, c.maxKeptPercent);
        EXPECT_GE(outgoing, c.minKeptPercent);
        EXPECT_LE(outgoing, c.maxKeptPercent);
        EXPECT_TRUE(match.client.IsConnected()) << "the transport's own keep-alive is below the proxies";
    }
}

TEST(FaultInjectionLoopbackTest, DelaysEachDirectionByOneHundredToTwoHundredMilliseconds) {
    engine::SeededRandom draws(99);
    PacketDelayingClientServiceProxy delaying(0.1f, 0.2f);
    delaying.randomSource = &draws;
    Loopback match;
    ASSERT_TRUE(match.Connect({&delaying}));
    for (int frame = 0; frame < 120; ++frame) match.Frame();
    match.Drain();

    // Delays as the receiving side sees them; a frame or two of transport on top.
    const auto measure = [](const std::map<std::uint16_t, double>& sent, const std::map<std::uint16_t, double>& got) {
        std::vector<double> delays;
        for (const auto& [sequence, at] : got)
            if (auto it = sent.find(sequence); it != sent.end()) delays.push_back(at - it->second);
        std::sort(delays.begin(), delays.end());
        return delays;
    };
    const std::vector<double> incoming = measure(match.serverSentAt, match.recorder.receivedAt);
    const std::vector<double> outgoing = measure(match.recorder.sentAt, match.serverReceivedAt);
    for (const auto* delays : {&incoming, &outgoing}) {
        ASSERT_GE(delays->size(), 100u);
        EXPECT_GE(delays->front(), 0.1 - 1e-6);
        // The sockets are real: on a loaded machine a datagram now and then reaches the other side
        // a few steps late, so the bound holds for nine packets in ten, and loosely for the rest.
        EXPECT_LE((*delays)[delays->size() * 9 / 10], 0.2 + 4 * kFrame);
        EXPECT_LE(delays->back(), 0.2 + 12 * kFrame);
        EXPECT_GT(delays->back() - delays->front(), 0.05) << "each packet draws its own delay";
    }
    EXPECT_GT(match.statesSeen, 100) << "the delayed packets still make states";
}

TEST(FaultInjectionLoopbackTest, CapsEachDirectionCountingFiftyThreeBytesAPacket) {
    // About 60 packets a second each way of a few dozen bytes: far under either cap by
    // payload alone, about twice over it once each packet counts 53 bytes more.
    BandwidthThrottlingClientServiceProxy throttling;
    throttling.maxDownstreamByteCountPerSecond = 2000;
    throttling.maxUpstreamByteCountPerSecond = 1500;
    throttling.maxDownstreamBufferByteCount(400);
    throttling.maxUpstreamBufferByteCount(400);
    Loopback match;
    ASSERT_TRUE(match.Connect({&throttling}));
    for (int frame = 0; frame < 300; ++frame) match.Frame();

    // Steady state, from the second second to the fifth.
    const double from = match.clock.NowSeconds() - 4.0, to = from + 3.0;
    const auto perSecond = [&](const std::vector<Recorder::Arrival>& arrivals) {
        int bytes = 0, payload = 0;
        for (const auto& arrival : arrivals) {
            if (arrival.time < from || arrival.time >= to) continue;
            bytes += arrival.size + 53;
            payload += arrival.size;
        }
        EXPECT_LT(payload / 3.0, 1000.0) << "the payload alone fits under the cap";
        return bytes / 3.0;
    };
    const double down = perSecond(match.recorder.received);
    const double up = perSecond(match.serverReceived);
    EXPECT_LE(down, 2000.0 * 1.05);
    EXPECT_GE(down, 2000.0 * 0.85);
    EXPECT_LE(up, 1500.0 * 1.05);
    EXPECT_GE(up, 1500.0 * 0.85);
}

}  // namespace fault_injection_loopback_test
}  // namespace brenmoor

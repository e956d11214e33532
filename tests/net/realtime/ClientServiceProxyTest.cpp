#include <gtest/gtest.h>

#include <vector>

#include "engine/Random.h"
#include "engine/netcode/Stopwatch.h"
#include "net/realtime/BandwidthThrottlingClientServiceProxy.h"
#include "net/realtime/BufferPool.h"
#include "net/realtime/PacketDelayingClientServiceProxy.h"
#include "net/realtime/PacketDroppingClientServiceProxy.h"

namespace brenmoor {
namespace {

// The service at the bottom of a chain: records what reaches it.
class FakeClientService final : public ClientService {
public:
    std::optional<engine::netcode::Address> endPoint() const override { return std::nullopt; }
    double keepAlive() const override { return keepAliveSeconds; }
    void keepAlive(double seconds) override { keepAliveSeconds = seconds; }
    void Connect(std::string_view, std::function<void()>) override { ++connects; }
    void Disconnect() override { ++disconnects; }
    void DisconnectWithoutNotifyingServer() override {}
    bool IsConnected() const override { return true; }
    void SendMessage(std::span<const std::uint8_t> buffer, engine::netcode::Stopwatch*) override {
        sent.emplace_back(buffer.begin(), buffer.end());
    }
    void SetTickrate(int tickrate) override { this->tickrate = tickrate; }
    NetcodeLink::NetcodeClientStatus status() const override { return NetcodeLink::NetcodeClientStatus::Connected; }
    std::string lastNotDisconnectedStatus() const override { return "Connected"; }
    void Destroy() override { ++destroys; }
    void Update() override { ++updates; }
    void Tick() override { ++ticks; }

    std::vector<std::vector<std::uint8_t>> sent;
    double keepAliveSeconds = 0;
    int connects = 0, disconnects = 0, destroys = 0, updates = 0, ticks = 0, tickrate = 0;
};

NetcodeLink::NetcodePacket Incoming(int size, std::int64_t tick = 5) {
    NetcodeLink::NetcodePacket packet;
    packet.ClientID = 2;
    packet.PacketBuffer = NetcodeLink::BufferPool::GetBuffer(size);
    packet.receivedTick = tick;
    return packet;
}

TEST(ClientServiceProxyTest, ProxiesForwardAndPassTickAndDestroyThrough) {
    FakeClientService real;
    PacketDelayingClientServiceProxy delaying;
    PacketDroppingClientServiceProxy dropping;
    delaying.SetRealClientService(&real);
    dropping.SetRealClientService(&delaying);

    dropping.Tick();
    dropping.Destroy();
    dropping.Update();
    dropping.SetTickrate(15);
    dropping.keepAlive(0.5);
    dropping.Disconnect();
    EXPECT_EQ(real.ticks, 1);
    EXPECT_EQ(real.destroys, 1);
    EXPECT_EQ(real.updates, 1);
    EXPECT_EQ(real.tickrate, 15);
    EXPECT_EQ(real.keepAliveSeconds, 0.5);
    EXPECT_EQ(real.disconnects, 1);
    EXPECT_TRUE(dropping.IsConnected());
    EXPECT_EQ(dropping.lastNotDisconnectedStatus(), "Connected");

    // The delaying proxy sends at once.
    std::uint8_t bytes[3] = {1, 2, 3};
    delaying.SendMessage(bytes, nullptr);
    ASSERT_EQ(real.sent.size(), 1u);

    // Events of the real service reach the listeners of the top proxy.
    int connected = 0;
    std::size_t packets = 0;
    dropping.ConnectedEvent.Add([&] { ++connected; });
    dropping.MessageEvent.Add([&](const ClientService::Packets& batch) { packets += batch.size(); });
    real.FireConnectedEvent();
    real.FireMessageEvent({Incoming(4), Incoming(4)});
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(packets, 2u);

    // Writing connectionId on a proxy sets its own field.
    dropping.connectionId(7);
    EXPECT_EQ(dropping.connectionId(), -1);
}

TEST(ClientServiceProxyTest, TransferEventListenersMovesThemInOrder) {
    FakeClientService from, to;
    std::vector<int> order;
    from.DisconnectedEvent.Add([&] { order.push_back(1); });
    from.DisconnectedEvent.Add([&] { order.push_back(2); });
    from.TransferEventListeners(to);
    from.FireDisconnectedEvent();
    EXPECT_TRUE(order.empty());
    to.FireDisconnectedEvent();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(ClientServiceProxyTest, ThrottlingHoldsBackWhatExceedsTheRate) {
    FakeClientService real;
    BandwidthThrottlingClientServiceProxy proxy;
    proxy.SetRealClientService(&real);
    proxy.maxUpstreamByteCountPerSecond = 1000;
    proxy.maxUpstreamBufferByteCount(453);
    std::vector<std::uint8_t> payload(400, 0xAB);
    engine::netcode::Stopwatch stopwatch;
    proxy.SendMessage(payload, nullptr);
    proxy.SendMessage(payload, nullptr);
    proxy.SendMessage(payload, &stopwatch);
    EXPECT_EQ(real.sent.size(), 2u);
    EXPECT_EQ(proxy.upstreamByteCountPerSecond, 906);
    EXPECT_TRUE(stopwatch.IsRunning());  // the wait counts towards the round trip
    proxy.Update(0.5f);
    EXPECT_EQ(real.sent.size(), 3u);
    EXPECT_EQ(proxy.upstreamByteCountPerSecond, 859);
    EXPECT_EQ(real.updates, 1);

    // A queue that is full drops; lowering the limit drops the oldest queued packets.
    proxy.maxUpstreamBufferByteCount(1000);
    proxy.SendMessage(payload, nullptr);
    proxy.SendMessage(payload, nullptr);
    proxy.SendMessage(payload, nullptr);
    EXPECT_EQ(proxy.upstreamPacketBuffer.byteCount(), 906);
    proxy.maxUpstreamBufferByteCount(500);
    EXPECT_EQ(proxy.upstreamPacketBuffer.byteCount(), 453);
}

TEST(ClientServiceProxyTest, ThrottlingDownstreamReleasesOneBatchPerUpdate) {
    FakeClientService real;
    BandwidthThrottlingClientServiceProxy proxy;
    proxy.SetRealClientService(&real);
    proxy.maxDownstreamByteCountPerSecond = 200;
    proxy.maxDownstreamBufferByteCount(1000);
    std::vector<std::size_t> batches;
    proxy.MessageEvent.Add([&](const ClientService::Packets& batch) {
        batches.push_back(batch.size());
        for (const auto& packet : batch) EXPECT_EQ(packet.ClientID, 2);
    });
    real.FireMessageEvent({Incoming(47), Incoming(47), Incoming(47)});
    EXPECT_EQ(batches, std::vector<std::size_t>{2});
    proxy.Update(1.0f);
    EXPECT_EQ(batches, (std::vector<std::size_t>{2, 1}));
}

TEST(ClientServiceProxyTest, DroppingFollowsTheDraw) {
    FakeClientService real;
    PacketDroppingClientServiceProxy proxy;
    proxy.SetRealClientService(&real);
    std::uint8_t bytes[1] = {9};
    proxy.outgoingDropPercent = 100.0f;
    for (int i = 0; i < 20; ++i) proxy.SendMessage(bytes, nullptr);
    EXPECT_TRUE(real.sent.empty());
    proxy.outgoingDropPercent = 0.0f;
    int forwarded = 0;
    for (int i = 0; i < 20; ++i) {
        std::size_t before = real.sent.size();
        proxy.SendMessage(bytes, nullptr);
        forwarded += real.sent.size() > before;
    }
    EXPECT_GE(forwarded, 19);
}

}  // namespace
}  // namespace brenmoor

/*
 * Exercises the delaying, dropping and throttling proxies without a network by stacking them on a
 * fake service and driving the chain from both ends. Calls made on the top proxy travel down and
 * are counted or copied by the fake, while the Fire methods called on the fake send events up to
 * listeners on the proxy. Each test links its proxy with SetRealClientService before any traffic.
 * Time comes from a simulated clock or from the seconds given to Update, so nothing sleeps. The
 * clock is installed in NetcodeLinkManager, outside the fixture object, so the fixture has to take
 * it out again after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Random.h"
#include "engine/netcode/Clock.h"
#include "engine/netcode/Stopwatch.h"
#include "net/realtime/BandwidthThrottlingClientServiceProxy.h"
#include "net/realtime/BufferPool.h"
#include "net/realtime/NetcodeLinkManager.h"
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
    // Left uncounted, so a test that expects disconnects to be 1 counts plain Disconnect calls
    // alone.
    void DisconnectWithoutNotifyingServer() override {}
    // Reports a connection even though no test calls Connect, so messages can be sent straight
    // away.
    bool IsConnected() const override { return true; }
    void SendMessage(std::span<const std::uint8_t> buffer, engine::netcode::Stopwatch*) override {
        // The span only views the caller's bytes, so they are copied here to be compared after the
        // caller's buffer is gone. The stopwatch is ignored, which means that one found running in
        // a test was started by a proxy.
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

// Builds a packet whose size, client and tick matter but whose bytes are left unset. Listeners
// tell packets apart by buffer size and check that ClientID 2 survives the trip through a proxy.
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
    // The chain becomes dropping, then delaying, then real, so each call below has to pass through
    // two proxies before the fake counts it.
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
    // Fired at the bottom, the batch climbs through both proxies. The listener sums batch sizes,
    // so the check holds whether the two packets arrive together or apart.
    real.FireMessageEvent({Incoming(4), Incoming(4)});
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(packets, 2u);

    // Writing connectionId on a proxy sets its own field.
    dropping.connectionId(7);
    // The getter still gives -1 after 7 was written, so reading the id does not return the field
    // that the setter changed.
    EXPECT_EQ(dropping.connectionId(), -1);
}

TEST(ClientServiceProxyTest, TransferEventListenersMovesThemInOrder) {
    FakeClientService from, to;
    std::vector<int> order;
    from.DisconnectedEvent.Add([&] { order.push_back(1); });
    from.DisconnectedEvent.Add([&] { order.push_back(2); });
    from.TransferEventListeners(to);
    // Firing the old owner first shows that the listeners were moved and not copied: a copy left
    // behind would already have put entries in order.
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
    // Each packet counts as its payload plus 53 bytes, here 400 + 53 = 453, so this queue has room
    // for exactly one.
    proxy.maxUpstreamBufferByteCount(453);
    std::vector<std::uint8_t> payload(400, 0xAB);
    engine::netcode::Stopwatch stopwatch;
    proxy.SendMessage(payload, nullptr);
    proxy.SendMessage(payload, nullptr);
    // Two packets bring the count to 906. A third would make 1359, over the 1000 allowed, so it is
    // queued along with its stopwatch.
    proxy.SendMessage(payload, &stopwatch);
    EXPECT_EQ(real.sent.size(), 2u);
    EXPECT_EQ(proxy.upstreamByteCountPerSecond, 906);
    EXPECT_TRUE(stopwatch.IsRunning());  // the wait counts towards the round trip
    // Half a second frees 500 of the 906 bytes, leaving 406. The queued packet now fits and raises
    // the count to 406 + 453 = 859.
    proxy.Update(0.5f);
    EXPECT_EQ(real.sent.size(), 3u);
    EXPECT_EQ(proxy.upstreamByteCountPerSecond, 859);
    EXPECT_EQ(real.updates, 1);

    // A queue that is full drops; lowering the limit drops the oldest queued packets.
    proxy.maxUpstreamBufferByteCount(1000);
    // With 859 already counted, none of these three can be sent at once. Two fill the queue to
    // 906, and the third would take it to 1359, past the limit of 1000, so it is discarded.
    proxy.SendMessage(payload, nullptr);
    proxy.SendMessage(payload, nullptr);
    proxy.SendMessage(payload, nullptr);
    EXPECT_EQ(proxy.upstreamPacketBuffer.byteCount(), 906);
    // The new limit applies to what is already queued: 906 is over 500, so one packet goes and 453
    // bytes stay.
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
    // A 47-byte packet counts as 100, so two use up the 200 allowed and are delivered together
    // during this call. The third waits until Update has freed a full second's worth.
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
    // A packet passes only if its draw is above the percent, so at 100 every draw up to 100 drops.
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
    // Even at 0 percent a draw of exactly 0 drops the packet. The source here is not scripted, so
    // one such loss in twenty is tolerated.
    EXPECT_GE(forwarded, 19);
}

// Scripted delays over a simulated connection clock: each packet leaves once its own delay
// has passed, in the order the packets came, stamped as received when it leaves.
class DelayingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock goes in before any packet is sent or received, because due times and arrival
        // stamps are read from it.
        NetcodeLink::NetcodeLinkManager::SetClock(&clock);
        proxy.randomSource = &draws;
        proxy.minPacketDelay = 0.1f;
        proxy.maxPacketDelay = 0.2f;
        proxy.SetRealClientService(&real);
        proxy.MessageEvent.Add([this](const ClientService::Packets& batch) {
            std::vector<int> sizes;
            for (const auto& packet : batch) {
                sizes.push_back(static_cast<int>(packet.PacketBuffer->data().size()));
                // Incoming stamps its packets with tick 5, so the proxy has to overwrite that with
                // the clock's reading at the moment of release.
                EXPECT_EQ(packet.receivedTick, clock.NowTicks());
                EXPECT_EQ(packet.ClientID, 2);
            }
            batches.push_back(sizes);
        });
    }
    void TearDown() override { NetcodeLink::NetcodeLinkManager::SetClock(nullptr); }

    void Send(std::uint8_t tag, engine::netcode::Stopwatch* stopwatch = nullptr) {
        std::uint8_t bytes[1] = {tag};
        proxy.SendMessage(bytes, stopwatch);
    }
    // Lists everything sent since the test began, so the expected lists grow from step to step
    // instead of showing only the latest packets.
    std::vector<std::uint8_t> SentTags() const {
        std::vector<std::uint8_t> tags;
        for (const auto& packet : real.sent) tags.push_back(packet.at(0));
        return tags;
    }

    engine::netcode::SimulatedClock clock;
    engine::ScriptedRandomSource draws;
    FakeClientService real;
    PacketDelayingClientServiceProxy proxy;
    std::vector<std::vector<int>> batches;
};

TEST_F(DelayingFixture, EachPacketLeavesInOrderOnceItsOwnDelayHasPassed) {
    // Outgoing 1 waits 0.15 s; 2, sent 0.01 s later, waits 0.1 s but stays behind 1; 3 waits 0.2 s.
    draws.PushFloats({0.15f, 0.1f, 0.2f});
    engine::netcode::Stopwatch stopwatch;
    Send(1, &stopwatch);
    EXPECT_TRUE(stopwatch.IsRunning()) << "the wait counts towards the round trip";
    clock.Advance(0.01);
    Send(2);
    clock.Advance(0.01);
    Send(3);
    struct Step {
        double advance;
        std::vector<std::uint8_t> sent;
    };
    // Counted from the first send, the updates fall at 0.12, 0.151, 0.211 and 0.222 s, and the
    // packets are due at 0.15, 0.11 and 0.22 s. At 0.12 packet 2 is due but blocked by packet 1.
    // The odd milliseconds put each release just past its due time, so rounding in the sums cannot
    // decide the result.
    for (const Step& step : {Step{0.1, {}}, Step{0.031, {1, 2}}, Step{0.06, {1, 2}}, Step{0.011, {1, 2, 3}}}) {
        clock.Advance(step.advance);
        proxy.Update();
        EXPECT_EQ(SentTags(), step.sent) << "at " << clock.NowSeconds();
    }
    EXPECT_EQ(real.updates, 4) << "the service below is updated each time";

    // Incoming the same way: sizes tell the packets apart.
    draws.PushFloats({0.2f, 0.1f, 0.1f});
    real.FireMessageEvent({Incoming(10), Incoming(20)});
    clock.Advance(0.15);
    real.FireMessageEvent({Incoming(30)});
    proxy.Update();
    EXPECT_TRUE(batches.empty());
    clock.Advance(0.051);
    proxy.Update();
    EXPECT_EQ(batches, (std::vector<std::vector<int>>{{10, 20}}));
    clock.Advance(0.05);
    proxy.Update();
    EXPECT_EQ(batches, (std::vector<std::vector<int>>{{10, 20}, {30}}));
}

TEST_F(DelayingFixture, WithoutDelayNothingIsHeldAndDisconnectingDropsWhatIs) {
    proxy.minPacketDelay = proxy.maxPacketDelay = 0.0f;
    Send(1);
    real.FireMessageEvent({Incoming(10)});
    EXPECT_EQ(SentTags(), std::vector<std::uint8_t>{1});
    EXPECT_EQ(batches.size(), 1u);

    // Held packets of a connection never reach the next one, whichever side ends it.
    proxy.minPacketDelay = proxy.maxPacketDelay = 0.1f;
    using Ending = void (*)(PacketDelayingClientServiceProxy&, FakeClientService&);
    // Three ways to end a connection: two calls from above and one event from below. Each has to
    // empty both queues.
    const Ending endings[] = {
        [](PacketDelayingClientServiceProxy& p, FakeClientService&) { p.Disconnect(); },
        [](PacketDelayingClientServiceProxy& p, FakeClientService&) { p.DisconnectWithoutNotifyingServer(); },
        [](PacketDelayingClientServiceProxy&, FakeClientService& r) { r.FireDisconnectedEvent(); },
    };
    for (Ending end : endings) {
        Send(2);
        real.FireMessageEvent({Incoming(20)});
        EXPECT_EQ(proxy.outgoingPackets.size(), 1u);
        EXPECT_EQ(proxy.incomingPackets.size(), 1u);
        end(proxy, real);
        EXPECT_TRUE(proxy.outgoingPackets.empty());
        EXPECT_TRUE(proxy.incomingPackets.empty());
        // Moves well past the 0.1 s delay and updates, so a packet that had survived the ending
        // would show up in the final checks.
        clock.Advance(1.0);
        proxy.Update();
    }
    EXPECT_EQ(SentTags(), std::vector<std::uint8_t>{1});
    EXPECT_EQ(batches.size(), 1u);
    // Only the first ending reaches the fake's Disconnect; the event from below must not cause
    // another call to it.
    EXPECT_EQ(real.disconnects, 1);
}

TEST(ClientServiceProxyTest, DroppingAppliesEachDirectionsPercentToItsOwnPackets) {
    FakeClientService real;
    PacketDroppingClientServiceProxy proxy(50.0f, 0.0f);
    engine::ScriptedRandomSource draws;
    proxy.randomSource = &draws;
    proxy.SetRealClientService(&real);
    std::vector<std::vector<int>> batches;
    proxy.MessageEvent.Add([&](const ClientService::Packets& batch) {
        std::vector<int> sizes;
        for (const auto& packet : batch) sizes.push_back(static_cast<int>(packet.PacketBuffer->data().size()));
        batches.push_back(sizes);
    });
    // A draw equal to the percent drops; only a draw above it passes.
    draws.PushFloats({10.0f, 60.0f, 50.0f, 50.5f});
    // Each packet takes one draw in order against 50 percent: 10 drops, 60 passes, 50 drops and
    // 50.5 passes, which leaves sizes 2 and 4.
    real.FireMessageEvent({Incoming(1), Incoming(2), Incoming(3), Incoming(4)});
    EXPECT_EQ(batches, (std::vector<std::vector<int>>{{2, 4}}));
    draws.PushFloats({0.0f, 49.0f});
    real.FireMessageEvent({Incoming(5), Incoming(6)});
    EXPECT_EQ(batches.size(), 1u) << "a batch with no survivor raises nothing";

    // The outgoing side reads its own percent.
    std::uint8_t bytes[1] = {9};
    // A draw of 0.5 passes against the outgoing 0 percent but would drop against the incoming 50,
    // so a mix-up of the two fails here.
    draws.PushFloats({0.5f});
    proxy.SendMessage(bytes, nullptr);
    EXPECT_EQ(real.sent.size(), 1u);
    // Seven packets have used seven draws, so no packet draws twice.
    EXPECT_EQ(draws.Remaining(), 0u);
}

}  // namespace
}  // namespace brenmoor

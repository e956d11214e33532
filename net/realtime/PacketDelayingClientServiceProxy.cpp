/*
 * Copies packets into one of two queues, each with the time it was taken and a randomly drawn
 * wait, and hands them on later. SendMessage fills the outgoing queue and OnMessage the incoming
 * one; Update drains both, and OnMessage also drains the incoming one right after filling it. The
 * disconnect and destroy paths empty both queues before the base class acts, so held packets are
 * discarded, not flushed.
 */
#include "net/realtime/PacketDelayingClientServiceProxy.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/netcode/Stopwatch.h"
#include "net/realtime/BufferPool.h"
#include "net/realtime/NetcodeLinkManager.h"

namespace brenmoor {

namespace {

DateTime Now() { return DateTime(NetcodeLink::NetcodeLinkManager::CurrentClock().NowTicks(), DateTimeKind::Utc); }

}  // namespace

bool PacketDelay::IsDue(DateTime now) const {
    const double waited = static_cast<double>(now.ticks - time.ticks) / static_cast<double>(TimeSpan::TicksPerSecond);
    // Written as a negated less-than so that a NaN delay counts as due instead of blocking the
    // queue. A zero delay is due within the same tick.
    return !(waited < static_cast<double>(delay));
}

float PacketDelayingClientServiceProxy::DrawDelay() {
    // Swapped bounds are sorted and negative ones raised to zero: 0.3 and -1 draw from 0 to 0.3.
    const float low = std::max(0.0f, std::min(minPacketDelay, maxPacketDelay));
    const float high = std::max(0.0f, std::max(minPacketDelay, maxPacketDelay));
    // Equal bounds use up no draw; two infinite ones give no delay rather than an endless wait.
    if (!(high > low)) return std::isfinite(low) ? low : 0.0f;
    return randomSource != nullptr ? randomSource->Range(low, high) : engine::Random::Range(low, high);
}

void PacketDelayingClientServiceProxy::Clear() {
    incomingPackets.clear();
    outgoingPackets.clear();
}

void PacketDelayingClientServiceProxy::Disconnect() {
    Clear();
    ClientServiceProxy::Disconnect();
}

void PacketDelayingClientServiceProxy::DisconnectWithoutNotifyingServer() {
    Clear();
    ClientServiceProxy::DisconnectWithoutNotifyingServer();
}

void PacketDelayingClientServiceProxy::Destroy() {
    Clear();
    ClientServiceProxy::Destroy();
}

void PacketDelayingClientServiceProxy::OnDisconnected() {
    // A lost connection's packets must not reach the next one.
    Clear();
    ClientServiceProxy::OnDisconnected();
}

void PacketDelayingClientServiceProxy::SendMessage(std::span<const std::uint8_t> buffer,
                                                   engine::netcode::Stopwatch* stopwatchToStart) {
    // The bytes are copied because the span does not own them and the packet may outlive this
    // call.
    PacketDelay held{std::vector<std::uint8_t>(buffer.begin(), buffer.end()), Now(), DrawDelay(), stopwatchToStart};
    // Testing the delay alone would let a packet drawn at zero overtake those still waiting.
    if (outgoingPackets.empty() && held.delay <= 0.0f) {
        if (realClientService() != nullptr) realClientService()->SendMessage(buffer, stopwatchToStart);
        return;
    }
    // The wait counts towards the round trip.
    if (stopwatchToStart != nullptr && !stopwatchToStart->IsRunning()) stopwatchToStart->Start();
    outgoingPackets.push_back(std::move(held));
}

void PacketDelayingClientServiceProxy::OnMessage(const Packets& packets) {
    // One clock reading serves the whole batch and the release below, so an undelayed packet with
    // nothing waiting ahead goes out in this same call.
    const DateTime now = Now();
    for (const NetcodeLink::NetcodePacket& packet : packets) {
        std::span<const std::uint8_t> bytes =
            packet.PacketBuffer ? packet.PacketBuffer->data() : std::span<const std::uint8_t>();
        PacketDelay held{std::vector<std::uint8_t>(bytes.begin(), bytes.end()), now, DrawDelay()};
        held.clientId = packet.ClientID;
        incomingPackets.push_back(std::move(held));
    }
    Packets due = TakeDueIncoming(now);
    if (!due.empty()) FireMessageEvent(due);
}

void PacketDelayingClientServiceProxy::ReleaseOutgoing(DateTime now) {
    // Only the front is tested: with delays of 0.3 and 0.1 taken together, both leave once 0.3
    // seconds have passed.
    while (!outgoingPackets.empty() && outgoingPackets.front().IsDue(now)) {
        PacketDelay packet = std::move(outgoingPackets.front());
        // Removed before sending, so a Clear during the send cannot touch the packet in hand.
        outgoingPackets.pop_front();
        if (realClientService() != nullptr) realClientService()->SendMessage(packet.data, packet.stopwatch);
    }
}

ClientService::Packets PacketDelayingClientServiceProxy::TakeDueIncoming(DateTime now) {
    Packets due;
    while (!incomingPackets.empty() && incomingPackets.front().IsDue(now)) {
        PacketDelay packet = std::move(incomingPackets.front());
        incomingPackets.pop_front();
        NetcodeLink::NetcodePacket out;
        out.ClientID = packet.clientId;
        const auto size = static_cast<std::int32_t>(packet.data.size());
        out.PacketBuffer = NetcodeLink::BufferPool::GetBuffer(size);
        out.PacketBuffer->BufferCopy(packet.data, 0, 0, size);
        // Received, for the client's clocks, when it leaves the proxy.
        out.receivedTick = now.ticks;
        due.push_back(std::move(out));
    }
    return due;
}

void PacketDelayingClientServiceProxy::Update() {
    // Runs before the clock is read, so packets it hands over are already queued and can be
    // released in this update.
    ClientServiceProxy::Update();
    const DateTime now = Now();
    ReleaseOutgoing(now);
    Packets due = TakeDueIncoming(now);
    if (due.empty()) return;
    // Released from the service's update, outside the frame's dispatch: a listener's error
    // ends this batch and is logged here, so the update goes on.
    try {
        FireMessageEvent(due);
    } catch (const std::exception& error) {
        engine::Log::Exception(
            std::string("[PacketDelayingClientServiceProxy.Update] a listener failed: ") + error.what(), "net");
    } catch (...) {
        engine::Log::Exception("[PacketDelayingClientServiceProxy.Update] a listener failed", "net");
    }
}

}  // namespace brenmoor

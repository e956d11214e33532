/*
 * Keeps traffic in each direction under a byte rate. Each direction has a level that grows by the
 * counted bytes of a packet let through and shrinks with elapsed time in Update. A packet goes
 * straight on only if it fits under the maximum and nothing is waiting in that direction;
 * otherwise it is queued if the queue has room. Update drains both levels first, then releases
 * queued packets from the front, and updates the service below last.
 */
#include "net/realtime/BandwidthThrottlingClientServiceProxy.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/netcode/Stopwatch.h"
#include "net/realtime/BufferPool.h"

namespace brenmoor {

namespace {

// The level after draining deltaTime seconds at `perSecond`: the amount rounded to the
// nearest whole number, halves to even, and the level floored at 0.
std::int32_t Drain(std::int32_t level, float deltaTime, std::int32_t perSecond) {
    // nearbyint follows the current rounding mode, by default halves to even: 0.25 s at 10 per
    // second gives 2.5, rounded to 2, so a level of 10 falls to 8.
    const float amount = std::nearbyint(deltaTime * static_cast<float>(perSecond));
    double next = static_cast<double>(level);
    // Positive infinity empties the bucket; NaN and negative infinity leave the level as it was.
    if (std::isfinite(amount))
        next -= static_cast<double>(amount);
    else if (amount > 0)
        next = 0;
    // The floor means idle time earns no credit: a level of 5 drained by 8 becomes 0, not -3.
    if (!(next > 0)) return 0;
    // A negative amount raises the level, and converting a double beyond the int32 range would be
    // undefined, hence the clamp before the cast.
    if (next > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(next);
}

bool Fits(std::int32_t level, std::int32_t count, std::int32_t maximum) {
    // The sum is taken in 64 bits so it cannot overflow. Reaching the maximum exactly still fits:
    // 900 + 100 passes a limit of 1000, 900 + 101 does not.
    return static_cast<std::int64_t>(level) + count <= maximum;
}

}  // namespace

void BandwidthThrottlingClientServiceProxy::SendMessage(std::span<const std::uint8_t> buffer,
                                                        engine::netcode::Stopwatch* stopwatchToStart) {
    const auto length = static_cast<std::int32_t>(buffer.size());
    const std::int32_t count = NetworkPacket::GetByteCount(length);
    // The queue must be empty too, or a small message that fits would overtake larger ones already
    // waiting.
    if (Fits(upstreamByteCountPerSecond, count, maxUpstreamByteCountPerSecond) && !upstreamPacketBuffer.HasPackets()) {
        upstreamByteCountPerSecond += count;
        if (realClientService() != nullptr) realClientService()->SendMessage(buffer, stopwatchToStart);
    } else if (upstreamPacketBuffer.CanQueuePacket(length)) {
        // The wait in the queue counts towards the round trip.
        if (stopwatchToStart != nullptr && !stopwatchToStart->IsRunning()) stopwatchToStart->Start();
        // The stopwatch pointer travels with the packet, so the stopwatch has to live until Update
        // sends it.
        upstreamPacketBuffer.TryQueuePacket(NetworkPacket(buffer, length, stopwatchToStart));
    }
}

void BandwidthThrottlingClientServiceProxy::OnMessage(const Packets& packets) {
    Packets passed;
    for (const NetcodeLink::NetcodePacket& packet : packets) {
        // A packet without a buffer is handled as an empty payload and is still charged whatever
        // GetByteCount gives for length 0.
        std::span<const std::uint8_t> bytes =
            packet.PacketBuffer ? packet.PacketBuffer->data() : std::span<const std::uint8_t>();
        const auto length = static_cast<std::int32_t>(bytes.size());
        const std::int32_t count = NetworkPacket::GetByteCount(length);
        if (Fits(downstreamByteCountPerSecond, count, maxDownstreamByteCountPerSecond) &&
            !downstreamPacketBuffer.HasPackets()) {
            downstreamByteCountPerSecond += count;
            passed.push_back(packet);
        } else if (downstreamPacketBuffer.CanQueuePacket(length)) {
            downstreamPacketBuffer.TryQueuePacket(NetworkPacket(bytes, length, packet.ClientID, packet.receivedTick));
        }
    }
    // Raised once after the loop, so listeners get the passed packets as one batch, with the level
    // and queue already settled.
    if (!passed.empty()) FireMessageEvent(passed);
}

void BandwidthThrottlingClientServiceProxy::Update() { Update(engine::Time::deltaTime()); }

void BandwidthThrottlingClientServiceProxy::Update(float deltaTime) {
    upstreamByteCountPerSecond = Drain(upstreamByteCountPerSecond, deltaTime, maxUpstreamByteCountPerSecond);
    downstreamByteCountPerSecond = Drain(downstreamByteCountPerSecond, deltaTime, maxDownstreamByteCountPerSecond);

    NetworkPacket packet;
    // Only the front packet is tested, which keeps the order. With a limit of 1000 and a level of
    // 950, 0.1 s drains 100 to 850; a packet of 120 goes out (970), and a following one of 50
    // waits.
    while (upstreamPacketBuffer.HasPackets() &&
           Fits(upstreamByteCountPerSecond, upstreamPacketBuffer.GetNextPacketByteCount(),
                maxUpstreamByteCountPerSecond)) {
        upstreamPacketBuffer.TryDequeuePacket(packet);
        upstreamByteCountPerSecond += packet.GetByteCount();
        if (realClientService() != nullptr) realClientService()->SendMessage(packet.data, packet.stopwatchToStart);
    }

    Packets released;
    while (downstreamPacketBuffer.HasPackets() &&
           Fits(downstreamByteCountPerSecond, downstreamPacketBuffer.GetNextPacketByteCount(),
                maxDownstreamByteCountPerSecond)) {
        downstreamPacketBuffer.TryDequeuePacket(packet);
        downstreamByteCountPerSecond += packet.GetByteCount();
        NetcodeLink::NetcodePacket out;
        out.ClientID = packet.clientIndex;
        out.PacketBuffer = NetcodeLink::BufferPool::GetBuffer(static_cast<std::int32_t>(packet.data.size()));
        out.PacketBuffer->BufferCopy(packet.data, 0, 0, static_cast<std::int32_t>(packet.data.size()));
        // The tick of arrival is kept, so the delay in the queue does not change it.
        out.receivedTick = packet.receivedTick;
        released.push_back(std::move(out));
    }
    if (!released.empty()) {
        // Released from the service's update, outside the frame's dispatch: a listener's
        // error ends this batch and is logged here, so the update goes on.
        try {
            FireMessageEvent(released);
        } catch (const std::exception& error) {
            engine::Log::Exception(
                std::string("[BandwidthThrottlingClientServiceProxy.Update] a listener failed: ") + error.what(),
                "net");
        } catch (...) {
            engine::Log::Exception("[BandwidthThrottlingClientServiceProxy.Update] a listener failed", "net");
        }
    }

    // Runs after the release, so messages the service raises here reach OnMessage behind the older
    // queued ones.
    ClientServiceProxy::Update();
}

}  // namespace brenmoor

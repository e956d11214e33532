#pragma once
// Limits the bytes per second in each direction with a leaky bucket per direction, holding
// back what does not fit in byte-bounded queues (dropped silently when those are full).
#include "net/realtime/ClientServiceProxy.h"
#include "net/realtime/NetworkPacket.h"

namespace brenmoor {

class BandwidthThrottlingClientServiceProxy final : public ClientServiceProxy {
public:
    std::int32_t maxUpstreamByteCountPerSecond = 0;
    std::int32_t maxDownstreamByteCountPerSecond = 0;
    NetworkPacketBuffer<NetworkPacket> upstreamPacketBuffer;
    NetworkPacketBuffer<NetworkPacket> downstreamPacketBuffer;
    // Bytes counted against the current second; never negative.
    std::int32_t upstreamByteCountPerSecond = 0;
    std::int32_t downstreamByteCountPerSecond = 0;

    std::int32_t maxUpstreamBufferByteCount() const { return upstreamPacketBuffer.maxByteCount(); }
    void maxUpstreamBufferByteCount(std::int32_t value) { upstreamPacketBuffer.maxByteCount(value); }
    std::int32_t maxDownstreamBufferByteCount() const { return downstreamPacketBuffer.maxByteCount(); }
    void maxDownstreamBufferByteCount(std::int32_t value) { downstreamPacketBuffer.maxByteCount(value); }

    void SendMessage(std::span<const std::uint8_t> buffer, engine::netcode::Stopwatch* stopwatchToStart) override;
    void OnMessage(const Packets& packets) override;
    // Drains the buckets by the engine's last frame time, releases what now fits, then
    // updates the service below.
    void Update() override;
    // The same for a given frame time in seconds.
    void Update(float deltaTime);
};

}  // namespace brenmoor

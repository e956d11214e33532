#pragma once
// Holds every packet, in both directions, for a delay drawn from minPacketDelay to
// maxPacketDelay and releases the held packets in the order they came, each once its own
// delay has passed (a packet due earlier waits behind the one before it, so nothing is
// reordered). Disconnecting, either way, drops what is held.
#include <cstdint>
#include <deque>
#include <vector>

#include "core/time/DateTime.h"
#include "engine/Random.h"
#include "net/realtime/ClientServiceProxy.h"

namespace brenmoor {

struct PacketDelay {
    std::vector<std::uint8_t> data;
    DateTime time;                                    // when the proxy took it, UTC on the connection's clock
    float delay = 0.0f;                               // seconds
    engine::netcode::Stopwatch* stopwatch = nullptr;  // outgoing only
    std::int32_t clientId = -1;                       // incoming only

    bool IsDue(DateTime now) const;
};

class PacketDelayingClientServiceProxy final : public ClientServiceProxy {
public:
    PacketDelayingClientServiceProxy() = default;
    PacketDelayingClientServiceProxy(float minPacketDelay, float maxPacketDelay)
        : minPacketDelay(minPacketDelay), maxPacketDelay(maxPacketDelay) {}

    float minPacketDelay = 0.0f;  // seconds
    float maxPacketDelay = 0.0f;
    std::deque<PacketDelay> incomingPackets;
    std::deque<PacketDelay> outgoingPackets;
    // The draws of the delays; the shared random source when unset.
    engine::IRandomSource* randomSource = nullptr;

    void Disconnect() override;
    void DisconnectWithoutNotifyingServer() override;
    void Destroy() override;
    // A packet with nothing held before it and no delay leaves at once.
    void SendMessage(std::span<const std::uint8_t> buffer, engine::netcode::Stopwatch* stopwatchToStart) override;
    void OnMessage(const Packets& packets) override;
    void OnDisconnected() override;
    // Updates the service below (which may hand over new packets), then releases what is due.
    void Update() override;

private:
    float DrawDelay();
    void ReleaseOutgoing(DateTime now);
    // The due incoming packets as one batch, each stamped as received at `now`.
    Packets TakeDueIncoming(DateTime now);
    void Clear();
};

}  // namespace brenmoor

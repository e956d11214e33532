#pragma once
// The packet-delaying proxy: it holds delay settings and lists but delays nothing; packets in
// both directions pass at once.
#include <vector>

#include "core/time/DateTime.h"
#include "net/realtime/ClientServiceProxy.h"

namespace brenmoor {

struct PacketDelay {
    std::vector<std::uint8_t> data;
    DateTime time;
    float delay = 0.0f;  // seconds
    engine::netcode::Stopwatch* stopwatch = nullptr;
};

class PacketDelayingClientServiceProxy final : public ClientServiceProxy {
public:
    float minPacketDelay = 0.0f;  // seconds
    float maxPacketDelay = 0.0f;
    std::vector<PacketDelay> incomingPackets;
    std::vector<PacketDelay> outgoingPackets;

    // Empties both delay lists, then forwards.
    void Disconnect() override;
    // Forwards at once.
    void SendMessage(std::span<const std::uint8_t> buffer, engine::netcode::Stopwatch* stopwatchToStart) override;
};

}  // namespace brenmoor

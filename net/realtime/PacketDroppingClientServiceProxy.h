#pragma once
// Drops a percentage of outgoing packets; incoming packets pass unchanged.
#include "net/realtime/ClientServiceProxy.h"

namespace brenmoor {

class PacketDroppingClientServiceProxy final : public ClientServiceProxy {
public:
    float incomingDropPercent = 0.0f;  // held, not applied
    float outgoingDropPercent = 0.0f;  // 0 to 100

    // Forwards when a draw from 0 to 100 (both included) lies above outgoingDropPercent; a
    // dropped packet's stopwatch is never started.
    void SendMessage(std::span<const std::uint8_t> buffer, engine::netcode::Stopwatch* stopwatchToStart) override;
};

}  // namespace brenmoor

#pragma once
// Drops a percentage of the packets in each direction: a packet passes when a draw from 0 to
// 100 (both included) lies above its direction's percent.
#include "engine/Random.h"
#include "net/realtime/ClientServiceProxy.h"

namespace brenmoor {

class PacketDroppingClientServiceProxy final : public ClientServiceProxy {
public:
    PacketDroppingClientServiceProxy() = default;
    PacketDroppingClientServiceProxy(float incomingDropPercent, float outgoingDropPercent)
        : incomingDropPercent(incomingDropPercent), outgoingDropPercent(outgoingDropPercent) {}

    float incomingDropPercent = 0.0f;  // 0 to 100
    float outgoingDropPercent = 0.0f;  // 0 to 100
    // The draws; the shared random source when unset.
    engine::IRandomSource* randomSource = nullptr;

    // A dropped packet's stopwatch is never started.
    void SendMessage(std::span<const std::uint8_t> buffer, engine::netcode::Stopwatch* stopwatchToStart) override;
    // Passes on the packets of the batch that survive; a batch with none raises nothing.
    void OnMessage(const Packets& packets) override;

private:
    bool Passes(float dropPercent);
};

}  // namespace brenmoor

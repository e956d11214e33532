/*
 * Makes one random draw per packet, in either direction, and forwards the survivors at once,
 * holding nothing back.
 */
#include "net/realtime/PacketDroppingClientServiceProxy.h"

#include "core/utils/RandomUtils.h"

namespace brenmoor {

bool PacketDroppingClientServiceProxy::Passes(float dropPercent) {
    const float draw =
        randomSource != nullptr ? randomSource->Range(0.0f, 100.0f) : RandomUtils::RangeFloat(0.0f, 100.0f);
    // The comparison is strict: at 25 a draw of 25 is dropped and 25.1 passes, and at 100 nothing
    // passes.
    return draw > dropPercent;
}

void PacketDroppingClientServiceProxy::SendMessage(std::span<const std::uint8_t> buffer,
                                                   engine::netcode::Stopwatch* stopwatchToStart) {
    // The draw comes first, so it is used up even with no service below.
    if (Passes(outgoingDropPercent) && realClientService() != nullptr)
        realClientService()->SendMessage(buffer, stopwatchToStart);
}

void PacketDroppingClientServiceProxy::OnMessage(const Packets& packets) {
    Packets passed;
    passed.reserve(packets.size());
    for (const NetcodeLink::NetcodePacket& packet : packets)
        if (Passes(incomingDropPercent)) passed.push_back(packet);
    if (!passed.empty()) FireMessageEvent(passed);
}

}  // namespace brenmoor

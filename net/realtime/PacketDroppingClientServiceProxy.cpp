#include "net/realtime/PacketDroppingClientServiceProxy.h"

#include "core/utils/RandomUtils.h"

namespace brenmoor {

void PacketDroppingClientServiceProxy::SendMessage(std::span<const std::uint8_t> buffer,
                                                   engine::netcode::Stopwatch* stopwatchToStart) {
    const float draw = RandomUtils::RangeFloat(0.0f, 100.0f);
    if (draw > outgoingDropPercent && realClientService() != nullptr)
        realClientService()->SendMessage(buffer, stopwatchToStart);
}

}  // namespace brenmoor

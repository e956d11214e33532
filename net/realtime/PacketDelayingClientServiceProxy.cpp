#include "net/realtime/PacketDelayingClientServiceProxy.h"

namespace brenmoor {

void PacketDelayingClientServiceProxy::Disconnect() {
    incomingPackets.clear();
    outgoingPackets.clear();
    ClientServiceProxy::Disconnect();
}

void PacketDelayingClientServiceProxy::SendMessage(std::span<const std::uint8_t> buffer,
                                                   engine::netcode::Stopwatch* stopwatchToStart) {
    if (realClientService() != nullptr) realClientService()->SendMessage(buffer, stopwatchToStart);
}

}  // namespace brenmoor

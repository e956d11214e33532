#pragma once
// One received payload handed to the main thread.
#include <cstdint>
#include <memory>

#include "net/realtime/ByteBuffer.h"

namespace brenmoor::NetcodeLink {

struct NetcodePacket {
    // The client index the server assigned, or -1 when the client was not connected as the
    // payload was handed over.
    std::int32_t ClientID = -1;
    std::shared_ptr<ByteBuffer> PacketBuffer;
    // When the socket read the datagram, in 100 ns UTC ticks.
    std::int64_t receivedTick = 0;
};

}  // namespace brenmoor::NetcodeLink

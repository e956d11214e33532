#pragma once
// The game client's pool of packet-reading jobs.
#include "net/protocol/ChannelObjectPool.h"
#include "net/protocol/DeserialiseIncomingGameStateMessageJob.h"

namespace brenmoor {

class DeserializeIncomingGameStateMessageJobPool final
    : public ChannelObjectPool<DeserialiseIncomingGameStateMessageJob> {};

}  // namespace brenmoor

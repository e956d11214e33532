#pragma once
// The messenger channel's pools: reading jobs (messenger client), incoming messages (local
// fake messenger) and outgoing messages (messenger clients).
#include "net/protocol/ChannelObjectPool.h"
#include "net/protocol/DeserialiseMessengerUpdateStateMessageJob.h"
#include "net/protocol/IncomingMessengerStateMessage.h"
#include "net/protocol/OutgoingMessengerStateMessage.h"

namespace brenmoor {

class DeserializeUpdateMessengerStateMessageJobPool final
    : public ChannelObjectPool<DeserialiseMessengerUpdateStateMessageJob> {};

class IncomngMessengerStateMessagePool final : public ChannelObjectPool<IncomingMessengerStateMessage> {};

class OutgoingMessengerStateMessagePool final : public ChannelObjectPool<OutgoingMessengerStateMessage> {};

}  // namespace brenmoor

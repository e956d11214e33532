#pragma once
// The game channel's pools of messages: incoming messages for the local fake servers and
// outgoing messages for the game clients.
#include "net/protocol/ChannelObjectPool.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/protocol/OutgoingGameStateMessage.h"

namespace brenmoor {

class IncomingGameStateMessagePool final : public ChannelObjectPool<IncomingGameStateMessage> {};

class OutgoingGameStateMessagePool final : public ChannelObjectPool<OutgoingGameStateMessage> {};

}  // namespace brenmoor

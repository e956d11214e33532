#pragma once
// The lobby channel's pools: reading jobs (lobby client), incoming messages (local fake lobby)
// and outgoing messages (lobby clients).
#include "net/protocol/ChannelObjectPool.h"
#include "net/protocol/DeserialiseLobbyUpdateStateMessageJob.h"
#include "net/protocol/IncomingLobbyStateMessage.h"
#include "net/protocol/OutgoingLobbyStateMessage.h"

namespace brenmoor {

class DeserialiseLobbyUpdateStateMessageJobPool final
    : public ChannelObjectPool<DeserialiseLobbyUpdateStateMessageJob> {};

class IncomingLobbyStateMessagePool final : public ChannelObjectPool<IncomingLobbyStateMessage> {};

class OutgoingLobbyStateMessagePool final : public ChannelObjectPool<OutgoingLobbyStateMessage> {};

}  // namespace brenmoor

#pragma once
// One outgoing lobby packet: the sender's clock and the reliable records it carries. The lobby
// client borrows one from its pool per send and returns it, which empties the records.
#include "net/protocol/ChannelStateMessages.h"
#include "net/protocol/OutgoingLobbyReliableMessageCollection.h"

namespace brenmoor {

class OutgoingLobbyStateMessage final
    : public OutgoingChannelStateMessage<OutgoingLobbyStateMessage, OutgoingLobbyReliableMessageCollection> {};

}  // namespace brenmoor

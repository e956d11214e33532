#pragma once
// One parsed lobby packet from the server: the header, the clock fields and the reliable
// records (the shape every channel without a state block shares, ChannelStateMessages.h).
#include "net/protocol/ChannelStateMessages.h"
#include "net/protocol/IncomingLobbyReliableMessageCollection.h"

namespace brenmoor {

// The fixed part of one read lobby packet, as the reading job writes it.
struct IncomingLobbyStateMessageBase : IncomingChannelStateMessageBase {};

class IncomingLobbyStateMessage final
    : public IncomingChannelStateMessage<IncomingLobbyStateMessage, IncomingLobbyReliableMessageCollection> {};

}  // namespace brenmoor

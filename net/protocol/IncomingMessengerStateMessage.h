#pragma once
// One parsed messenger packet from the server: the header, the clock fields and the reliable
// records (the shape every channel without a state block shares, ChannelStateMessages.h).
#include "net/protocol/ChannelStateMessages.h"
#include "net/protocol/IncomingMessengerReliableMessageCollection.h"

namespace brenmoor {

// The fixed part of one read messenger packet, as the reading job writes it.
struct IncomingMessengerStateMessageBase : IncomingChannelStateMessageBase {};

class IncomingMessengerStateMessage final
    : public IncomingChannelStateMessage<IncomingMessengerStateMessage, IncomingMessengerReliableMessageCollection> {};

}  // namespace brenmoor

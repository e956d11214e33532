#pragma once
// One outgoing messenger packet: the sender's clock and the reliable records it carries. The messenger
// client borrows one from its pool per send and returns it, which empties the records.
#include "net/protocol/ChannelStateMessages.h"
#include "net/protocol/OutgoingMessengerReliableMessageCollection.h"

namespace brenmoor {

class OutgoingMessengerStateMessage final
    : public OutgoingChannelStateMessage<OutgoingMessengerStateMessage, OutgoingMessengerReliableMessageCollection> {};

}  // namespace brenmoor

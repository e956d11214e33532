#pragma once
// One outgoing game packet: the sender's clock, the player moves it carries and its reliable
// records. The game client borrows one from its pool per send and returns it, which empties
// the records (time and moves are set anew for every send).
#include <vector>

#include "net/protocol/ChannelStateMessages.h"
#include "net/protocol/OutgoingGameReliableMessageCollection.h"
#include "net/protocol/PlayerMove.h"

namespace brenmoor {

class OutgoingGameStateMessage final
    : public OutgoingChannelStateMessage<OutgoingGameStateMessage, OutgoingGameReliableMessageCollection> {
public:
    std::vector<PlayerMove> playerMoves;  // written in this order (the match gives newest first)
};

}  // namespace brenmoor

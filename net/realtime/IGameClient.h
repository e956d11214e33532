#pragma once
// The match channel's client, network or loopback: the channel's messages and its send.
#include <span>

#include "net/protocol/IncomingGameStateMessage.h"
#include "net/protocol/OutgoingGameStateMessage.h"
#include "net/protocol/PlayerMove.h"
#include "net/realtime/INetcodeClient.h"

namespace brenmoor {

class IGameClient : public virtual INetcodeClient<IncomingGameStateMessage, OutgoingGameStateMessage> {
public:
    // `time`: the sender's frame clock, seconds. At most 255 moves (the count is one byte).
    virtual void SendPlayerMoves(std::span<const PlayerMove> playerMoves, float time) = 0;
};

}  // namespace brenmoor

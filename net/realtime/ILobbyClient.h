#pragma once
// The party lobby's client, network or loopback: the channel's messages and its send.
#include "net/protocol/IncomingLobbyStateMessage.h"
#include "net/protocol/OutgoingLobbyStateMessage.h"
#include "net/realtime/INetcodeClient.h"

namespace brenmoor {

class ILobbyClient : public virtual INetcodeClient<IncomingLobbyStateMessage, OutgoingLobbyStateMessage> {
public:
    using INetcodeClient<IncomingLobbyStateMessage, OutgoingLobbyStateMessage>::SendMessage;
    // `time`: the sender's frame clock, seconds.
    virtual void SendMessage(float time) = 0;
};

}  // namespace brenmoor

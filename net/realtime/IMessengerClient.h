#pragma once
// The messenger channel's client, network or loopback: the channel's messages and its send.
#include "net/protocol/IncomingMessengerStateMessage.h"
#include "net/protocol/OutgoingMessengerStateMessage.h"
#include "net/realtime/INetcodeClient.h"

namespace brenmoor {

class IMessengerClient : public virtual INetcodeClient<IncomingMessengerStateMessage, OutgoingMessengerStateMessage> {
public:
    using INetcodeClient<IncomingMessengerStateMessage, OutgoingMessengerStateMessage>::SendMessage;
    // `time`: the sender's frame clock, seconds.
    virtual void SendMessage(float time) = 0;
};

}  // namespace brenmoor

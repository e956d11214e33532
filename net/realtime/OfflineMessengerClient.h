/*
 * Joins the in-process client base to the messenger interface and owns the pool its outgoing
 * records come from. A timed send fills a record, lets the base attach the queued reliable
 * messages and raises MessageSentEvent.
 */
#pragma once
// The loopback client of the messenger channel, for a local fake server.
#include <span>

#include "net/protocol/MessengerMessagePools.h"
#include "net/realtime/IMessengerClient.h"
#include "net/realtime/OfflineNetcodeClient.h"

namespace brenmoor {

class OfflineMessengerClient final
    : public OfflineNetcodeClient<IncomingMessengerStateMessage, OutgoingMessengerStateMessage>,
      public IMessengerClient {
public:
    using Base = OfflineNetcodeClient<IncomingMessengerStateMessage, OutgoingMessengerStateMessage>;
    using Base::SendMessage;

    // The connection id is what MessageSentEvent handlers receive with each record.
    OfflineMessengerClient(const FrameTimer* frameTimer, std::int32_t connectionId);
    ~OfflineMessengerClient() override;

    void Destroy() override;
    void SendMessage(float time) override;

    // Hands out a reference into the client, valid only as long as the client lives.
    OutgoingMessengerStateMessagePool& outgoingMessengerStateMessagePool() {
        return outgoingMessengerStateMessagePool_;
    }

private:
    OutgoingMessengerStateMessagePool outgoingMessengerStateMessagePool_;
};

}  // namespace brenmoor

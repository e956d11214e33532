/*
 * Declares the messenger's concrete client, which is both a generic netcode client for the
 * messenger's message types and an IMessengerClient. The owner drives it through that interface,
 * while the base calls the protected overrides to encode packets and to obtain and return
 * deserialisation jobs. The pools behind both directions belong to this object and are finished
 * with once Destroy has run.
 */
#pragma once
// The network client of the messenger channel: 1 tick a second by default, the keep-alive
// interval it is given; each packet carries the sender's clock.
#include <memory>

#include "net/protocol/DeserialiseMessengerUpdateStateMessageJob.h"
#include "net/protocol/MessengerMessagePools.h"
#include "net/realtime/IMessengerClient.h"
#include "net/realtime/NetcodeClient.h"

namespace brenmoor {

class MessengerClient final
    : public NetcodeClient<IncomingMessengerStateMessage, DeserialiseMessengerUpdateStateMessageJob,
                           OutgoingMessengerStateMessage>,
      public IMessengerClient {
public:
    using Base = NetcodeClient<IncomingMessengerStateMessage, DeserialiseMessengerUpdateStateMessageJob,
                               OutgoingMessengerStateMessage>;
    using Base::SendMessage;

    // Unlike the tick rate and keep-alive, which the caller chooses, the base's last argument is
    // fixed to false.
    MessengerClient(const FrameTimer* frameTimer, bool connectionIdRequired, int tickrate, double keepAlive);
    ~MessengerClient() override;

    // A network client whatever offlineConnectionId says.
    static std::unique_ptr<IMessengerClient> Create(const FrameTimer* frameTimer, bool connectionIdRequired,
                                                    int tickrate, double keepAlive, int offlineConnectionId);

    // May be called more than once, and the destructor calls it as well.
    void Destroy() override;
    void SendMessage(float time) override;

    // Gives out the client's own pool by reference, valid only during the client's lifetime and
    // already disposed of after Destroy.
    DeserializeUpdateMessengerStateMessageJobPool& deserializeUpdateMessengerStateMessageJobPool() {
        return deserializeUpdateMessengerStateMessageJobPool_;
    }
    OutgoingMessengerStateMessagePool& outgoingMessengerStateMessagePool() {
        return outgoingMessengerStateMessagePool_;
    }

protected:
    void WriteMessage(engine::ByteStreamWriter& writer, OutgoingMessengerStateMessage& message,
                      std::uint16_t rawSequence) override;
    // Both job factories return a job borrowed from the pool, so each needs a matching
    // ReturnToPool.
    DeserialiseMessengerUpdateStateMessageJob CreateNetcodePacketJobData(
        const NetcodeLink::NetcodePacket& packet) override;
    DeserialiseMessengerUpdateStateMessageJob CreateQueuedMessageJobData(QueuedMessage& message) override;
    void ReturnToPool(DeserialiseMessengerUpdateStateMessageJob& objectToReturn) override;

private:
    DeserializeUpdateMessengerStateMessageJobPool deserializeUpdateMessengerStateMessageJobPool_;
    OutgoingMessengerStateMessagePool outgoingMessengerStateMessagePool_;
    // Stays true after the first Destroy, since nothing here sets the pools up again.
    bool poolsDisposed_ = false;
};

}  // namespace brenmoor

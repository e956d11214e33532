/*
 * Connects the messenger's message and job types to the generic netcode client and manages the
 * pools behind them. Sending borrows a message, sets its time and passes it to the base, whose
 * writing step comes back to WriteMessage here. For incoming data the base obtains a filled job
 * from one of the two Create...JobData overrides and gives it back through ReturnToPool.
 */
#include "net/realtime/MessengerClient.h"

#include "net/realtime/ChannelFields.h"

namespace brenmoor {

MessengerClient::MessengerClient(const FrameTimer* frameTimer, bool connectionIdRequired, int tickrate,
                                 double keepAlive)
    : Base(frameTimer, connectionIdRequired, tickrate, keepAlive, false) {}

// Destroy is called here even if the owner already did so; ReleaseBase follows it, while this
// class's members and overrides are still in place.
MessengerClient::~MessengerClient() {
    Destroy();
    ReleaseBase();
}

std::unique_ptr<IMessengerClient> MessengerClient::Create(const FrameTimer* frameTimer, bool connectionIdRequired,
                                                          int tickrate, double keepAlive, int offlineConnectionId) {
    (void)offlineConnectionId;
    return std::make_unique<MessengerClient>(frameTimer, connectionIdRequired, tickrate, keepAlive);
}

void MessengerClient::Destroy() {
    // The base shuts down before the pools are disposed of, as its overrides here borrow from them
    // and return to them.
    Base::Destroy();
    if (poolsDisposed_) return;
    poolsDisposed_ = true;
    deserializeUpdateMessengerStateMessageJobPool_.Dispose();
    outgoingMessengerStateMessagePool_.Dispose();
}

void MessengerClient::SendMessage(float time) {
    OutgoingMessengerStateMessage message = outgoingMessengerStateMessagePool_.BorrowObject();
    message.time = time;
    // Hands the message back on every way out of the function, exceptions included; the message
    // outlives this guard because it was declared earlier.
    struct Return {
        OutgoingMessengerStateMessagePool& pool;
        OutgoingMessengerStateMessage& message;
        ~Return() { pool.ReturnObject(std::move(message)); }
    } giveBack{outgoingMessengerStateMessagePool_, message};
    // Picks the base overload taking a message, not this function again.
    SendMessage(message);
}

void MessengerClient::WriteMessage(engine::ByteStreamWriter& writer, OutgoingMessengerStateMessage& message,
                                   std::uint16_t rawSequence) {
    // Written ahead of the base's part; changing the order changes the packet layout.
    ChannelFields::WriteTime(writer, message.time);
    Base::WriteMessage(writer, message, rawSequence);
}

DeserialiseMessengerUpdateStateMessageJob MessengerClient::CreateNetcodePacketJobData(
    const NetcodeLink::NetcodePacket& packet) {
    DeserialiseMessengerUpdateStateMessageJob job = deserializeUpdateMessengerStateMessageJobPool_.BorrowObject();
    ChannelFields::FillFromPacket(job, packet);
    return job;
}

DeserialiseMessengerUpdateStateMessageJob MessengerClient::CreateQueuedMessageJobData(QueuedMessage& message) {
    DeserialiseMessengerUpdateStateMessageJob job = deserializeUpdateMessengerStateMessageJobPool_.BorrowObject();
    ChannelFields::FillFromQueued(job, message);
    return job;
}

void MessengerClient::ReturnToPool(DeserialiseMessengerUpdateStateMessageJob& objectToReturn) {
    // Needs the job before ReturnObject gives it up to the pool.
    ChannelFields::ReleasePayload(objectToReturn);
    deserializeUpdateMessengerStateMessageJobPool_.ReturnObject(objectToReturn);
}

}  // namespace brenmoor

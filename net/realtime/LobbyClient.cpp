/*
 * Fits the lobby's message and job types to the generic netcode client, borrowing both from pools
 * this client owns. An outgoing message is borrowed, stamped with the time, sent through the base
 * and given back. A deserialisation job is filled from a packet or a queued message, handed to the
 * base and returned through ReturnToPool.
 */
#include "net/realtime/LobbyClient.h"

#include "net/realtime/ChannelFields.h"

namespace brenmoor {

LobbyClient::LobbyClient(const FrameTimer* frameTimer, bool connectionIdRequired, int tickrate)
    : Base(frameTimer, connectionIdRequired, tickrate, kKeepAlive, false) {}

// Virtual calls made from the base destructor would no longer reach this class, so the teardown
// runs here, while the pools still exist.
LobbyClient::~LobbyClient() {
    Destroy();
    ReleaseBase();
}

std::unique_ptr<ILobbyClient> LobbyClient::Create(const FrameTimer* frameTimer, bool connectionIdRequired, int tickrate,
                                                  int offlineConnectionId) {
    (void)offlineConnectionId;
    return std::make_unique<LobbyClient>(frameTimer, connectionIdRequired, tickrate);
}

void LobbyClient::Destroy() {
    Base::Destroy();
    // An explicit Destroy followed by the destructor gets here twice; the pools are disposed of
    // only the first time.
    if (poolsDisposed_) return;
    poolsDisposed_ = true;
    deserialiseLobbyUpdateStateMessageJobPool_.Dispose();
    outgoingLobbyStateMessagePool_.Dispose();
}

void LobbyClient::SendMessage(float time) {
    OutgoingLobbyStateMessage message = outgoingLobbyStateMessagePool_.BorrowObject();
    message.time = time;
    // Declared after the message and so destroyed before it: the message goes back to its pool
    // even when sending throws.
    struct Return {
        OutgoingLobbyStateMessagePool& pool;
        OutgoingLobbyStateMessage& message;
        ~Return() { pool.ReturnObject(std::move(message)); }
    } giveBack{outgoingLobbyStateMessagePool_, message};
    SendMessage(message);
}

void LobbyClient::WriteMessage(engine::ByteStreamWriter& writer, OutgoingLobbyStateMessage& message,
                               std::uint16_t rawSequence) {
    // The time precedes everything the base writes, so a reader has to take it first.
    ChannelFields::WriteTime(writer, message.time);
    Base::WriteMessage(writer, message, rawSequence);
}

DeserialiseLobbyUpdateStateMessageJob LobbyClient::CreateNetcodePacketJobData(
    const NetcodeLink::NetcodePacket& packet) {
    DeserialiseLobbyUpdateStateMessageJob job = deserialiseLobbyUpdateStateMessageJobPool_.BorrowObject();
    ChannelFields::FillFromPacket(job, packet);
    return job;
}

DeserialiseLobbyUpdateStateMessageJob LobbyClient::CreateQueuedMessageJobData(QueuedMessage& message) {
    DeserialiseLobbyUpdateStateMessageJob job = deserialiseLobbyUpdateStateMessageJobPool_.BorrowObject();
    ChannelFields::FillFromQueued(job, message);
    return job;
}

void LobbyClient::ReturnToPool(DeserialiseLobbyUpdateStateMessageJob& objectToReturn) {
    // The payload goes first, while the job still belongs to this call; once returned, the job may
    // be borrowed again.
    ChannelFields::ReleasePayload(objectToReturn);
    deserialiseLobbyUpdateStateMessageJobPool_.ReturnObject(objectToReturn);
}

}  // namespace brenmoor

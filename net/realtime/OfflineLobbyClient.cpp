/*
 * Sends lobby records to the local fake server, each borrowed from the client's pool for the
 * length of one send.
 */
#include "net/realtime/OfflineLobbyClient.h"

namespace brenmoor {

OfflineLobbyClient::OfflineLobbyClient(const FrameTimer* frameTimer, std::int32_t connectionId)
    : Base(frameTimer, connectionId) {}

OfflineLobbyClient::~OfflineLobbyClient() { Destroy(); }

// Also reached from the destructor, so it can run a second time after an explicit call.
void OfflineLobbyClient::Destroy() {
    Base::Destroy();
    outgoingLobbyStateMessagePool_.Dispose();
}

void OfflineLobbyClient::SendMessage(float time) {
    OutgoingLobbyStateMessage record = outgoingLobbyStateMessagePool_.BorrowObject();
    record.time = time;
    struct Return {
        OutgoingLobbyStateMessagePool& pool;
        OutgoingLobbyStateMessage& record;
        ~Return() { pool.ReturnObject(std::move(record)); }
    } giveBack{outgoingLobbyStateMessagePool_, record};
    // The argument is a record, so this picks the base's overload, which adds the queued reliable
    // messages, or returns at once while paused.
    SendMessage(record);
}

}  // namespace brenmoor

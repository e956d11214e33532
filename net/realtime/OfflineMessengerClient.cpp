/*
 * Sends messenger records to the local fake server, borrowing each from the client's pool and
 * giving it back after the handlers have run.
 */
#include "net/realtime/OfflineMessengerClient.h"

namespace brenmoor {

OfflineMessengerClient::OfflineMessengerClient(const FrameTimer* frameTimer, std::int32_t connectionId)
    : Base(frameTimer, connectionId) {}

// Repeats Destroy even if the owner already called it.
OfflineMessengerClient::~OfflineMessengerClient() { Destroy(); }

void OfflineMessengerClient::Destroy() {
    Base::Destroy();
    outgoingMessengerStateMessagePool_.Dispose();
}

void OfflineMessengerClient::SendMessage(float time) {
    OutgoingMessengerStateMessage record = outgoingMessengerStateMessagePool_.BorrowObject();
    record.time = time;
    struct Return {
        OutgoingMessengerStateMessagePool& pool;
        OutgoingMessengerStateMessage& record;
        // Runs before record itself is destroyed, since giveBack is declared after it; a paused
        // send therefore returns its record too.
        ~Return() { pool.ReturnObject(std::move(record)); }
    } giveBack{outgoingMessengerStateMessagePool_, record};
    SendMessage(record);
}

}  // namespace brenmoor

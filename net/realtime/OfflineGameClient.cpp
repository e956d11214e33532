/*
 * Sends player moves to the local fake server in a record borrowed from the client's own pool and
 * returned when the send ends.
 */
#include "net/realtime/OfflineGameClient.h"

namespace brenmoor {

OfflineGameClient::OfflineGameClient(const FrameTimer* frameTimer, std::int32_t connectionId)
    : Base(frameTimer, connectionId) {}

// The virtual call resolves to this class's Destroy, so an earlier explicit Destroy means its body
// runs twice.
OfflineGameClient::~OfflineGameClient() { Destroy(); }

void OfflineGameClient::Destroy() {
    Base::Destroy();
    outgoingGameStateMessagePool_.Dispose();
}

void OfflineGameClient::SendPlayerMoves(std::span<const PlayerMove> playerMoves, float time) {
    OutgoingGameStateMessage record = outgoingGameStateMessagePool_.BorrowObject();
    record.time = time;
    record.playerMoves.assign(playerMoves.begin(), playerMoves.end());
    struct Return {
        OutgoingGameStateMessagePool& pool;
        OutgoingGameStateMessage& record;
        // Returns the record on every exit, including a throwing handler; handlers must not keep a
        // reference to it. While paused, the moves are dropped, not queued.
        ~Return() { pool.ReturnObject(std::move(record)); }
    } giveBack{outgoingGameStateMessagePool_, record};
    SendMessage(record);
}

}  // namespace brenmoor

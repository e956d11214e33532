/*
 * Sends player moves and prepares the jobs that deserialise incoming game state, using pooled
 * objects for both. A job is filled from a fresh packet or a held-back message and owns its
 * payload copy until ReturnToPool releases it.
 */
#include "net/realtime/GameClient.h"

#include <algorithm>

#include "net/realtime/ChannelFields.h"

namespace brenmoor {

GameClient::GameClient(const FrameTimer* frameTimer, bool connectionIdRequired, int tickrate)
    : Base(frameTimer, connectionIdRequired, tickrate, kKeepAlive, true) {
    deserializeIncomingGameStateMessageJobPool_.Prefill(kPrefilledJobCount);
}

GameClient::~GameClient() {
    // Inside the destructor this resolves to GameClient's own Destroy, so the pools are disposed
    // before ReleaseBase.
    Destroy();
    ReleaseBase();
}

void GameClient::Destroy() {
    Base::Destroy();
    // Destroy may run explicitly and again from the destructor; the flag limits the disposal of
    // the pools to the first time.
    if (poolsDisposed_) return;
    poolsDisposed_ = true;
    deserializeIncomingGameStateMessageJobPool_.Dispose();
    outgoingGameStateMessagePool_.Dispose();
}

void GameClient::SendPlayerMoves(std::span<const PlayerMove> playerMoves, float time) {
    OutgoingGameStateMessage message = outgoingGameStateMessagePool_.BorrowObject();
    message.time = time;
    // assign replaces any moves left from the message's previous use. The caller's span is only
    // read during this line.
    message.playerMoves.assign(playerMoves.begin(), playerMoves.end());
    // The destructor hands the message back even when SendMessage throws.
    struct Return {
        OutgoingGameStateMessagePool& pool;
        OutgoingGameStateMessage& message;
        ~Return() { pool.ReturnObject(std::move(message)); }
    } giveBack{outgoingGameStateMessagePool_, message};
    SendMessage(message);
}

void GameClient::WriteMessage(engine::ByteStreamWriter& writer, OutgoingGameStateMessage& message,
                              std::uint16_t rawSequence) {
    ChannelFields::WriteTime(writer, message.time);
    // The count travels in one byte: moves past the 255th are left out rather than written
    // under a count that would misplace every byte after them.
    const std::size_t count = std::min<std::size_t>(message.playerMoves.size(), kMaxMoveCount);
    // With 300 moves the byte holds 255 and moves 0 to 254 follow.
    writer.WriteByte(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) message.playerMoves[i].Write(writer);
    // The base part comes after the moves, so a reader has to take time, count and moves first.
    Base::WriteMessage(writer, message, rawSequence);
}

DeserialiseIncomingGameStateMessageJob GameClient::CreateNetcodePacketJobData(
    const NetcodeLink::NetcodePacket& packet) {
    DeserialiseIncomingGameStateMessageJob job = deserializeIncomingGameStateMessageJobPool_.BorrowObject();
    ChannelFields::FillFromPacket(job, packet);
    return job;
}

DeserialiseIncomingGameStateMessageJob GameClient::CreateQueuedMessageJobData(QueuedMessage& message) {
    DeserialiseIncomingGameStateMessageJob job = deserializeIncomingGameStateMessageJobPool_.BorrowObject();
    // Empties the message's buffer handle, leaving the job as the one owner that disposes of it.
    ChannelFields::FillFromQueued(job, message);
    return job;
}

void GameClient::ReturnToPool(DeserialiseIncomingGameStateMessageJob& objectToReturn) {
    // Must precede the return: the next fill overwrites the buffer handle without disposing of it,
    // which would leak the copy.
    ChannelFields::ReleasePayload(objectToReturn);
    deserializeIncomingGameStateMessageJobPool_.ReturnObject(objectToReturn);
}

}  // namespace brenmoor

/*
 * Joins the in-process client base to the match interface and adds a pool of outgoing records.
 * Moves go from SendPlayerMoves through the base's SendMessage to the MessageSentEvent handlers,
 * within one call.
 */
#pragma once
// The loopback client of the match channel, for a local fake server.
#include <span>

#include "net/protocol/GameMessagePools.h"
#include "net/realtime/IGameClient.h"
#include "net/realtime/OfflineNetcodeClient.h"

namespace brenmoor {

class OfflineGameClient final : public OfflineNetcodeClient<IncomingGameStateMessage, OutgoingGameStateMessage>,
                                public IGameClient {
public:
    using Base = OfflineNetcodeClient<IncomingGameStateMessage, OutgoingGameStateMessage>;
    using Base::SendMessage;

    // The frame timer is kept as a bare pointer by the base's clock, so it must outlive the
    // client.
    OfflineGameClient(const FrameTimer* frameTimer, std::int32_t connectionId);
    ~OfflineGameClient() override;

    void Destroy() override;
    void SendPlayerMoves(std::span<const PlayerMove> playerMoves, float time) override;

    // The same pool SendPlayerMoves borrows from; Destroy disposes it.
    OutgoingGameStateMessagePool& outgoingGameStateMessagePool() { return outgoingGameStateMessagePool_; }

private:
    OutgoingGameStateMessagePool outgoingGameStateMessagePool_;
};

}  // namespace brenmoor

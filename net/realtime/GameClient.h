/*
 * Binds the generic netcode client to the match channel by fixing its incoming message,
 * packet-reading job and outgoing message types. Callers use the IGameClient side to send moves.
 * The protected overrides supply the channel-specific steps: writing an outgoing message, building
 * a job from a network packet or a queued message, and giving a job back. Both pools belong to the
 * client, so what they hold is tied to its lifetime.
 */
#pragma once
// The network client of the match channel: 60 ticks a second by default, 0.1 s keep-alive,
// five packet-reading jobs ready from the start; each packet carries the sender's clock and
// up to two of the player's moves.
#include <span>

#include "net/protocol/DeserialiseIncomingGameStateMessageJob.h"
#include "net/protocol/DeserializeIncomingGameStateMessageJobPool.h"
#include "net/protocol/GameMessagePools.h"
#include "net/realtime/IGameClient.h"
#include "net/realtime/NetcodeClient.h"

namespace brenmoor {

class GameClient final
    : public NetcodeClient<IncomingGameStateMessage, DeserialiseIncomingGameStateMessageJob, OutgoingGameStateMessage>,
      public IGameClient {
public:
    using Base =
        NetcodeClient<IncomingGameStateMessage, DeserialiseIncomingGameStateMessageJob, OutgoingGameStateMessage>;
    // At 60 ticks a second this interval spans six ticks (0.1 * 60).
    static constexpr double kKeepAlive = 0.1;
    static constexpr int kPrefilledJobCount = 5;
    // The largest count one byte can hold; 256 would wrap to 0.
    static constexpr std::size_t kMaxMoveCount = 255;

    GameClient(const FrameTimer* frameTimer, bool connectionIdRequired, int tickrate);
    ~GameClient() override;

    void Destroy() override;
    void SendPlayerMoves(std::span<const PlayerMove> playerMoves, float time) override;

    // The reference points into this client and must not be kept past its lifetime.
    DeserializeIncomingGameStateMessageJobPool& deserializeIncomingGameStateMessageJobPool() {
        return deserializeIncomingGameStateMessageJobPool_;
    }
    OutgoingGameStateMessagePool& outgoingGameStateMessagePool() { return outgoingGameStateMessagePool_; }

protected:
    void WriteMessage(engine::ByteStreamWriter& writer, OutgoingGameStateMessage& message,
                      std::uint16_t rawSequence) override;
    DeserialiseIncomingGameStateMessageJob CreateNetcodePacketJobData(
        const NetcodeLink::NetcodePacket& packet) override;
    DeserialiseIncomingGameStateMessageJob CreateQueuedMessageJobData(QueuedMessage& message) override;
    void ReturnToPool(DeserialiseIncomingGameStateMessageJob& objectToReturn) override;

private:
    // As derived-class members, the pools are destroyed before the NetcodeClient base, whose
    // destructor therefore must not rely on them.
    DeserializeIncomingGameStateMessageJobPool deserializeIncomingGameStateMessageJobPool_;
    OutgoingGameStateMessagePool outgoingGameStateMessagePool_;
    bool poolsDisposed_ = false;
};

}  // namespace brenmoor

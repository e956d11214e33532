#pragma once
// One parsed game packet from the server: the header fields, the clock fields, the per-tick
// snake and critter state and the reliable records. Its lists are shared with whoever filled
// them (the reading job, or a fake server's pooled message): a listener that keeps records
// beyond its call copies them.
#include <cstdint>
#include <typeinfo>

#include "core/collections/Opt.h"
#include "engine/native/NativeList.h"
#include "net/protocol/IIncomingDataMessage.h"
#include "net/protocol/IncomingGameReliableMessageCollection.h"
#include "net/protocol/PlayerStateCollection.h"

namespace brenmoor {

namespace engine {
class ByteStreamWriter;
}

// The fixed part of one read packet, as the reading job writes it.
struct IncomingGameStateMessageBase {
    uint16_t rawSequence = 0;
    uint16_t ack = 0;
    uint32_t ackBits = 0;
    uint8_t sleep = 0;
    uint32_t sendTime = 0;
    uint32_t serverTime = 0;
    float time = 0.0f;
    uint16_t playerAngle = 0;
    int16_t playerRotationVelocity = 0;
    uint32_t lastTickPlayerMoveDeltaTime = 0;
    PlayerStateCollection playerStateCollection;
};

class IncomingGameStateMessage final : public IIncomingDataMessage {
public:
    int64_t receivedTick = 0;
    uint16_t ack = 0;
    uint32_t ackBits = 0;
    uint16_t rawSequence = 0;
    uint8_t sleep = 0;
    uint32_t sendTime = 0;
    uint32_t serverTime = 0;
    float time = 0.0f;  // 0 until CorrectTime
    Opt<double> rtt;
    IncomingGameReliableMessageCollection reliableMessages;
    uint16_t playerAngle = 0;
    int16_t playerRotationVelocity = 0;
    uint32_t lastTickPlayerMoveDeltaTime = 0;
    PlayerStateCollection playerStateCollection;
    engine::NativeList<CritterState> critterStates;

    IncomingGameStateMessage() = default;
    // A message that owns its lists (the form the local fake servers fill directly).
    static IncomingGameStateMessage Create(engine::Allocator allocator);

    int64_t ReceivedTick() const override { return receivedTick; }
    void ReceivedTick(int64_t value) override { receivedTick = value; }
    uint16_t Ack() const override { return ack; }
    uint32_t AckBits() const override { return ackBits; }
    uint16_t RawSequence() const override { return rawSequence; }
    uint8_t Sleep() const override { return sleep; }
    float Time() const override { return time; }
    uint32_t SendTime() const override { return sendTime; }
    uint32_t ServerTime() const override { return serverTime; }
    Opt<double> Rtt() const override { return rtt; }
    void Rtt(Opt<double> value) override { rtt = value; }

    // Rebases the clock fields on the connection's origin: time becomes the seconds since
    // it and sendTime the milliseconds since it; both 0 for a state older than the origin.
    // serverTime stays absolute.
    void CorrectTime(uint32_t serverTimeOrigin) override;

    // Rank 0, both player lists, the reliable lists and the critters emptied.
    void Clear();
    // Releases the lists; only for a message that owns them (Create).
    void Dispose();

    // The server's form of this message, with the given state delay: what the reading job
    // turns back into an equal message (used by the local test servers and tools).
    void Write(engine::ByteStreamWriter& writer, uint8_t delay) const;

protected:
    void* GetMessageList(const std::type_info& type) override;
};

}  // namespace brenmoor

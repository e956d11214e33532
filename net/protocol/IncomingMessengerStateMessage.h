#pragma once
// One parsed messenger packet from the server: the header, the clock fields and the reliable
// records. Its lists are shared with whoever filled them (the reading job, or the fake
// messenger's pooled message).
#include <cstdint>
#include <typeinfo>

#include "core/collections/Opt.h"
#include "net/protocol/IIncomingDataMessage.h"
#include "net/protocol/IncomingMessengerReliableMessageCollection.h"

namespace brenmoor {

// The fixed part of one read messenger packet, as the reading job writes it.
struct IncomingMessengerStateMessageBase {
    uint16_t rawSequence = 0;
    uint16_t ack = 0;
    uint32_t ackBits = 0;
    uint8_t sleep = 0;
    uint32_t sendTime = 0;
    uint32_t serverTime = 0;
    float time = 0.0f;
};

class IncomingMessengerStateMessage final : public IIncomingDataMessage {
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
    IncomingMessengerReliableMessageCollection reliableMessages;

    IncomingMessengerStateMessage() = default;
    // A message that owns its lists (the form the local fake messenger fills directly).
    static IncomingMessengerStateMessage Create(engine::Allocator allocator);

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

    // Rebases on the connection's origin: time in seconds and sendTime in milliseconds since
    // it; for a state older than the origin sendTime becomes 0 and time keeps its value.
    void CorrectTime(uint32_t serverTimeOrigin) override;

    void Clear() { reliableMessages.Clear(); }
    void Dispose() { reliableMessages.Dispose(); }

    // The server's form of this message with the given state delay (fake messenger, tests).
    void Write(engine::ByteStreamWriter& writer, uint8_t delay) const;

protected:
    void* GetMessageList(const std::type_info& type) override;
};

}  // namespace brenmoor

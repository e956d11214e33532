#pragma once
// A packet received while its channel client is paused: its own copy of the payload with the
// common header parsed, kept until the client resumes and deserialises it. It is only a
// carrier: asking it for records or to correct its clock is an error.
#include <cstdint>
#include <span>
#include <typeinfo>

#include "core/collections/Opt.h"
#include "engine/native/NativeArray.h"
#include "net/protocol/IIncomingDataMessage.h"

namespace brenmoor {

class QueuedMessage final : public IIncomingDataMessage {
public:
    engine::NativeArray<uint8_t> buffer;  // owned copy of the payload
    int32_t length = 0;
    int64_t receivedTick = 0;
    uint16_t rawSequence = 0;
    uint16_t ack = 0;
    uint32_t ackBits = 0;
    uint8_t sleep = 0;
    uint32_t sendTime = 0;
    uint32_t serverTime = 0;
    Opt<double> rtt;

    QueuedMessage() = default;
    // Copies the payload and reads its header; missing header bytes read as 0.
    QueuedMessage(std::span<const uint8_t> payload, int64_t receivedTick);

    int64_t ReceivedTick() const override { return receivedTick; }
    void ReceivedTick(int64_t value) override { receivedTick = value; }
    uint16_t Ack() const override { return ack; }
    uint32_t AckBits() const override { return ackBits; }
    uint16_t RawSequence() const override { return rawSequence; }
    uint8_t Sleep() const override { return sleep; }
    float Time() const override { return 0.0f; }
    uint32_t SendTime() const override { return sendTime; }
    uint32_t ServerTime() const override { return serverTime; }
    Opt<double> Rtt() const override { return rtt; }
    void Rtt(Opt<double> value) override { rtt = value; }
    // std::logic_error: a queued packet has no clock of its own until it is read.
    void CorrectTime(uint32_t serverTimeOrigin) override;

    // Frees the copy (unless it was handed on to a reading job, which then frees it).
    void Dispose() { buffer.Dispose(); }

protected:
    // std::logic_error: a queued packet holds no records until it is read.
    void* GetMessageList(const std::type_info& type) override;
};

}  // namespace brenmoor

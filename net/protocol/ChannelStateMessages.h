#pragma once
// The packet messages the channels share. A lobby and a messenger packet from the server
// carry the same fields (header, clock, reliable groups; no state block), so one template
// holds them over the channel's collection; an outgoing packet of any channel is the
// sender's clock and its reliable records.
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "core/collections/Opt.h"
#include "engine/io/ByteStreamWriter.h"
#include "net/protocol/IIncomingDataMessage.h"
#include "net/protocol/IOutgoingReliableMessageCollection.h"

namespace brenmoor {

// The fixed part of one read packet without a state block, as the reading job writes it.
struct IncomingChannelStateMessageBase {
    uint16_t rawSequence = 0;
    uint16_t ack = 0;
    uint32_t ackBits = 0;
    uint8_t sleep = 0;
    uint32_t sendTime = 0;
    uint32_t serverTime = 0;
    float time = 0.0f;
};

// One parsed packet of a channel without a state block. Its lists are shared with whoever
// filled them (the reading job, or a local fake server's pooled message).
template <typename Derived, typename TCollection>
class IncomingChannelStateMessage : public IIncomingDataMessage {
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
    TCollection reliableMessages;

    // A message that owns its lists (the form a local fake server fills directly).
    static Derived Create(engine::Allocator allocator) {
        Derived message;
        message.reliableMessages = TCollection::Create(allocator);
        return message;
    }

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
    void CorrectTime(uint32_t serverTimeOrigin) override {
        if (serverTime >= serverTimeOrigin) {
            time = static_cast<float>(serverTime - serverTimeOrigin) / 1000.0f;
            sendTime = sendTime - serverTimeOrigin;
        } else {
            sendTime = 0;
        }
    }

    void Clear() { reliableMessages.Clear(); }
    void Dispose() { reliableMessages.Dispose(); }

    // The server's form of this message with the given state delay (local fake servers, tests).
    void Write(engine::ByteStreamWriter& writer, uint8_t delay) const {
        writer.WriteUShort(rawSequence);
        writer.WriteUShort(ack);
        writer.WriteUInt(ackBits);
        writer.WriteByte(sleep);
        writer.WriteUInt(sendTime);
        writer.WriteByte(delay);
        if (reliableMessages.IsCreated())
            reliableMessages.Write(writer);
        else
            writer.WriteByte(0);
    }

protected:
    void* GetMessageList(const std::type_info& type) override {
        return reliableMessages.IsCreated() ? reliableMessages.Get(type) : nullptr;
    }
};

// One outgoing packet: the sender's clock and the reliable records it carries. A client
// borrows one from its pool per send and returns it, which empties the records.
template <typename Derived, typename TCollection>
class OutgoingChannelStateMessage : public IOutgoingDataMessage {
public:
    float time = 0.0f;  // seconds; travels as whole milliseconds

    static Derived Create(engine::Allocator allocator) {
        Derived message;
        message.reliableMessages_ = TCollection::Create(allocator);
        return message;
    }

    // The packet's own lists, also as the channel-independent collection.
    TCollection& reliableMessages() override { return reliableMessages_; }
    const TCollection& reliableMessages() const { return reliableMessages_; }
    void AddMessage(const IOutgoingReliableMessage* message) override { reliableMessages_.AddMessage(message); }
    template <typename T>
    requires(!std::is_pointer_v<T>) void AddMessage(const T& message) { reliableMessages_.AddMessage(message); }
    // Only the records: what else the packet carries is set anew for every send.
    void Clear() { reliableMessages_.Clear(); }
    void Dispose() { reliableMessages_.Dispose(); }

protected:
    TCollection reliableMessages_;
};

}  // namespace brenmoor

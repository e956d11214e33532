#pragma once
// The worker job that reads one server packet of a channel, written once. A job holds the
// payload it is given, one output slot and the channel's record lists (it is its channel's
// incoming collection, so the lists are its own fields); the slot and lists are made once by
// its pool and reused. A result shares the job's lists and is valid until the job goes back
// to its pool.
#include <cstdint>

#include "core/collections/Opt.h"
#include "engine/io/ByteStreamReader.h"
#include "engine/native/NativeArray.h"
#include "net/protocol/IIncomingDataMessage.h"
#include "net/protocol/ReliableMessageCode.h"

namespace brenmoor {

template <typename TMessage, typename TMessageBase, typename TCollection>
class DeserialiseStateMessageJob : public IDeserializeJob<TMessage>, public TCollection {
public:
    engine::NativeArray<uint8_t> buffer;  // the payload (not owned)
    int32_t length = 0;                   // its byte count
    int64_t receivedTick = 0;
    Opt<double> rtt;
    engine::NativeArray<TMessageBase> messageBases;  // exactly one: the output slot

    int Length() const override { return length; }

    // Reads one reliable-message group and appends its records; a code the channel does not
    // receive consumes only its code and count bytes.
    void AddMessages(engine::ByteStreamReader& reader) {
        const auto code = static_cast<ReliableMessageCode>(reader.ReadByte());
        const int count = reader.ReadByte();
        TCollection::ReadMessages(code, count, reader);
    }

    // Releases the output slot and the lists.
    void Dispose() {
        if (messageBases.IsCreated()) messageBases.Dispose();
        TCollection::Dispose();
    }

protected:
    template <typename Job>
    static Job CreateJob(engine::Allocator allocator) {
        Job job;
        job.messageBases = engine::NativeArray<TMessageBase>(1, allocator);
        static_cast<TCollection&>(job) = TCollection::Create(allocator);
        return job;
    }
    const TCollection& lists() const { return *this; }
    // The header and clock fields of a result, from the job and its output slot.
    template <typename Message>
    void FillResult(Message& message, const TMessageBase& base) const {
        message.receivedTick = receivedTick;
        message.rtt = rtt;
        message.rawSequence = base.rawSequence;
        message.ack = base.ack;
        message.ackBits = base.ackBits;
        message.sleep = base.sleep;
        message.sendTime = base.sendTime;
        message.serverTime = base.serverTime;
        message.time = base.time;
        message.reliableMessages = lists();
    }
};

// A channel without a state block (lobby, messenger): header, the state delay, the groups.
template <typename Derived, typename TMessage, typename TMessageBase, typename TCollection>
class DeserialiseUpdateStateMessageJob : public DeserialiseStateMessageJob<TMessage, TMessageBase, TCollection> {
public:
    static Derived Create(engine::Allocator allocator) {
        return DeserialiseUpdateStateMessageJob::template CreateJob<Derived>(allocator);
    }

    // Never fails: missing bytes read as zeros, unknown codes consume only code and count.
    void Execute() {
        engine::ByteStreamReader reader(this->buffer, this->length);
        TMessageBase base;
        base.rawSequence = reader.ReadUShort();
        base.ack = reader.ReadUShort();
        base.ackBits = reader.ReadUInt();
        base.sleep = reader.ReadByte();
        base.sendTime = reader.ReadUInt();
        const uint8_t delay = reader.ReadByte();
        const int groupCount = reader.ReadByte();
        for (int i = 0; i < groupCount; ++i) this->AddMessages(reader);
        base.serverTime = delay > base.sendTime ? 0 : base.sendTime - delay;
        base.time = 0.0f;
        this->messageBases[0] = base;
    }

    TMessage Result() const override {
        TMessage message;
        this->FillResult(message, this->messageBases[0]);
        return message;
    }
};

}  // namespace brenmoor

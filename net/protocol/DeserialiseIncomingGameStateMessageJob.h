#pragma once
// The worker job that reads one server game packet. Its output slot and lists are made once,
// when its pool creates it, and reused from packet to packet; the payload bytes belong to
// whoever fills the job. A result shares the job's lists and is valid until the job goes
// back to its pool.
#include <cstdint>

#include "core/collections/Opt.h"
#include "engine/native/NativeArray.h"
#include "engine/native/NativeList.h"
#include "net/protocol/IIncomingDataMessage.h"
#include "net/protocol/IncomingGameStateMessage.h"

namespace brenmoor {

namespace engine {
class ByteStreamReader;
}

class DeserialiseIncomingGameStateMessageJob final : public IDeserializeJob<IncomingGameStateMessage> {
public:
    engine::NativeArray<uint8_t> buffer;  // the payload (not owned)
    int32_t length = 0;                   // its byte count
    int64_t receivedTick = 0;
    Opt<double> rtt;
    engine::NativeArray<IncomingGameStateMessageBase> messageBases;  // exactly one: the output slot
    IncomingGameReliableMessageCollection reliableMessages;
    engine::NativeList<CritterState> critterStates;

    DeserialiseIncomingGameStateMessageJob() = default;
    static DeserialiseIncomingGameStateMessageJob Create(engine::Allocator allocator);

    // Reads the packet into the output slot and the lists. Never fails: missing bytes read
    // as zeros and unknown group codes consume only their code and count.
    void Execute();
    // Reads one reliable-message group and appends its records.
    void AddMessages(engine::ByteStreamReader& reader);

    int Length() const override { return length; }
    IncomingGameStateMessage Result() const override;

    // Empties the lists (on return to the pool).
    void Clear();
    // Releases the output slot and the lists.
    void Dispose();
};

}  // namespace brenmoor

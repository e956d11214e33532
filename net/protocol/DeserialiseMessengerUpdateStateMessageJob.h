#pragma once
// The worker job that reads one server messenger packet. Its output slot and lists are made
// once by its pool and reused; the payload bytes belong to whoever fills the job. A result
// shares the job's lists and is valid until the job goes back to its pool.
#include <cstdint>

#include "core/collections/Opt.h"
#include "engine/native/NativeArray.h"
#include "net/protocol/IIncomingDataMessage.h"
#include "net/protocol/IncomingMessengerStateMessage.h"

namespace brenmoor {

namespace engine {
class ByteStreamReader;
}

class DeserialiseMessengerUpdateStateMessageJob final : public IDeserializeJob<IncomingMessengerStateMessage> {
public:
    engine::NativeArray<uint8_t> buffer;  // the payload (not owned)
    int32_t length = 0;
    int64_t receivedTick = 0;
    Opt<double> rtt;
    engine::NativeArray<IncomingMessengerStateMessageBase> messageBases;  // exactly one: the output slot
    engine::NativeList<AddMessengerMessageReliableMessage> addMessengerMessageReliableMessages;
    engine::NativeList<RemoveMessengerMessageReliableMessage> removeMessengerMessageReliableMessages;

    DeserialiseMessengerUpdateStateMessageJob() = default;
    static DeserialiseMessengerUpdateStateMessageJob Create(engine::Allocator allocator);

    // Never fails: missing bytes read as zeros, unknown codes consume only code and count.
    void Execute();
    void AddMessages(engine::ByteStreamReader& reader);

    int Length() const override { return length; }
    IncomingMessengerStateMessage Result() const override;

    void Clear();
    void Dispose();
};

}  // namespace brenmoor

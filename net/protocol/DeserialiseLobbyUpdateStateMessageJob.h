#pragma once
// The worker job that reads one server lobby packet. Its output slot and lists are made once
// by its pool and reused; the payload bytes belong to whoever fills the job. A result shares
// the job's lists and is valid until the job goes back to its pool.
#include <cstdint>

#include "core/collections/Opt.h"
#include "engine/native/NativeArray.h"
#include "net/protocol/IIncomingDataMessage.h"
#include "net/protocol/IncomingLobbyStateMessage.h"

namespace brenmoor {

namespace engine {
class ByteStreamReader;
}

class DeserialiseLobbyUpdateStateMessageJob final : public IDeserializeJob<IncomingLobbyStateMessage> {
public:
    engine::NativeArray<uint8_t> buffer;  // the payload (not owned)
    int32_t length = 0;
    int64_t receivedTick = 0;
    Opt<double> rtt;
    engine::NativeArray<IncomingLobbyStateMessageBase> messageBases;  // exactly one: the output slot
    IncomingLobbyReliableMessageCollection reliableMessages;

    DeserialiseLobbyUpdateStateMessageJob() = default;
    static DeserialiseLobbyUpdateStateMessageJob Create(engine::Allocator allocator);

    // Never fails: missing bytes read as zeros, unknown codes consume only code and count.
    void Execute();
    void AddMessages(engine::ByteStreamReader& reader);

    int Length() const override { return length; }
    IncomingLobbyStateMessage Result() const override;

    void Clear() { reliableMessages.Clear(); }
    void Dispose();
};

}  // namespace brenmoor

#pragma once
// The worker job that reads one server game packet: the shared reading job
// (DeserialiseStateMessageJob.h) over the game's 23 record lists, plus the per-tick state
// block and the critter list. The payload bytes belong to whoever fills the job. A result
// shares the job's lists and is valid until the job goes back to its pool.
#include "engine/native/NativeList.h"
#include "net/protocol/DeserialiseStateMessageJob.h"
#include "net/protocol/IncomingGameStateMessage.h"

namespace brenmoor {

class DeserialiseIncomingGameStateMessageJob final
    : public DeserialiseStateMessageJob<IncomingGameStateMessage, IncomingGameStateMessageBase,
                                        IncomingGameReliableMessageCollection> {
public:
    engine::NativeList<CritterState> critterStates;

    static DeserialiseIncomingGameStateMessageJob Create(engine::Allocator allocator);

    // Reads the packet into the output slot and the lists. Never fails: missing bytes read
    // as zeros and unknown group codes consume only their code and count.
    void Execute();

    IncomingGameStateMessage Result() const override;

    // Empties the lists (on return to the pool).
    void Clear();
    // Releases the output slot and the lists.
    void Dispose();
};

}  // namespace brenmoor

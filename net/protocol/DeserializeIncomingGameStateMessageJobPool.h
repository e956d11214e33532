#pragma once
// The game client's pool of packet-reading jobs: a job's lists are made once, emptied when
// it comes back and released only when the pool destroys it.
#include "core/collections/ObjectPool.h"
#include "net/protocol/DeserialiseIncomingGameStateMessageJob.h"

namespace brenmoor {

class DeserializeIncomingGameStateMessageJobPool final : public ObjectPool<DeserialiseIncomingGameStateMessageJob> {
public:
    ~DeserializeIncomingGameStateMessageJobPool() override { Dispose(); }

protected:
    DeserialiseIncomingGameStateMessageJob CreateNewObject() override {
        return DeserialiseIncomingGameStateMessageJob::Create(engine::Allocator::Persistent);
    }
    void DeactivateObject(DeserialiseIncomingGameStateMessageJob& job) override { job.Clear(); }
    void DestroyObject(DeserialiseIncomingGameStateMessageJob& job) override { job.Dispose(); }
};

}  // namespace brenmoor

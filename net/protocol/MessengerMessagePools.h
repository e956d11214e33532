#pragma once
// The messenger channel's pools: reading jobs (messenger client), incoming messages (local fake messenger)
// and outgoing messages (messenger clients). An object's lists are made when the pool creates it,
// emptied when it comes back, and released only when the pool destroys it.
#include "core/collections/ObjectPool.h"
#include "net/protocol/DeserialiseMessengerUpdateStateMessageJob.h"
#include "net/protocol/IncomingMessengerStateMessage.h"
#include "net/protocol/OutgoingMessengerStateMessage.h"

namespace brenmoor {

class DeserializeUpdateMessengerStateMessageJobPool final
    : public ObjectPool<DeserialiseMessengerUpdateStateMessageJob> {
public:
    ~DeserializeUpdateMessengerStateMessageJobPool() override { Dispose(); }

protected:
    DeserialiseMessengerUpdateStateMessageJob CreateNewObject() override {
        return DeserialiseMessengerUpdateStateMessageJob::Create(engine::Allocator::Persistent);
    }
    void DeactivateObject(DeserialiseMessengerUpdateStateMessageJob& job) override { job.Clear(); }
    void DestroyObject(DeserialiseMessengerUpdateStateMessageJob& job) override { job.Dispose(); }
};

class IncomngMessengerStateMessagePool final : public ObjectPool<IncomingMessengerStateMessage> {
public:
    ~IncomngMessengerStateMessagePool() override { Dispose(); }

protected:
    IncomingMessengerStateMessage CreateNewObject() override {
        return IncomingMessengerStateMessage::Create(engine::Allocator::Persistent);
    }
    void DeactivateObject(IncomingMessengerStateMessage& message) override { message.Clear(); }
    void DestroyObject(IncomingMessengerStateMessage& message) override { message.Dispose(); }
};

class OutgoingMessengerStateMessagePool final : public ObjectPool<OutgoingMessengerStateMessage> {
public:
    ~OutgoingMessengerStateMessagePool() override { Dispose(); }

protected:
    OutgoingMessengerStateMessage CreateNewObject() override {
        return OutgoingMessengerStateMessage::Create(engine::Allocator::Persistent);
    }
    void DeactivateObject(OutgoingMessengerStateMessage& message) override { message.Clear(); }
    void DestroyObject(OutgoingMessengerStateMessage& message) override { message.Dispose(); }
};

}  // namespace brenmoor

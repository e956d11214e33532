#pragma once
// The game channel's pools of messages: incoming messages for the local fake servers and
// outgoing messages for the game clients. An object's lists are made when the pool creates
// it, emptied when it comes back, and released only when the pool destroys it.
#include "core/collections/ObjectPool.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/protocol/OutgoingGameStateMessage.h"

namespace brenmoor {

class IncomingGameStateMessagePool final : public ObjectPool<IncomingGameStateMessage> {
public:
    ~IncomingGameStateMessagePool() override { Dispose(); }

protected:
    IncomingGameStateMessage CreateNewObject() override {
        return IncomingGameStateMessage::Create(engine::Allocator::Persistent);
    }
    void DeactivateObject(IncomingGameStateMessage& message) override { message.Clear(); }
    void DestroyObject(IncomingGameStateMessage& message) override { message.Dispose(); }
};

class OutgoingGameStateMessagePool final : public ObjectPool<OutgoingGameStateMessage> {
public:
    ~OutgoingGameStateMessagePool() override { Dispose(); }

protected:
    OutgoingGameStateMessage CreateNewObject() override {
        return OutgoingGameStateMessage::Create(engine::Allocator::Persistent);
    }
    void DeactivateObject(OutgoingGameStateMessage& message) override { message.Clear(); }
    void DestroyObject(OutgoingGameStateMessage& message) override { message.Dispose(); }
};

}  // namespace brenmoor

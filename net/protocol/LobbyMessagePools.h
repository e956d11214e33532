#pragma once
// The lobby channel's pools: reading jobs (lobby client), incoming messages (local fake lobby)
// and outgoing messages (lobby clients). An object's lists are made when the pool creates it,
// emptied when it comes back, and released only when the pool destroys it.
#include "core/collections/ObjectPool.h"
#include "net/protocol/DeserialiseLobbyUpdateStateMessageJob.h"
#include "net/protocol/IncomingLobbyStateMessage.h"
#include "net/protocol/OutgoingLobbyStateMessage.h"

namespace brenmoor {

class DeserialiseLobbyUpdateStateMessageJobPool final : public ObjectPool<DeserialiseLobbyUpdateStateMessageJob> {
public:
    ~DeserialiseLobbyUpdateStateMessageJobPool() override { Dispose(); }

protected:
    DeserialiseLobbyUpdateStateMessageJob CreateNewObject() override {
        return DeserialiseLobbyUpdateStateMessageJob::Create(engine::Allocator::Persistent);
    }
    void DeactivateObject(DeserialiseLobbyUpdateStateMessageJob& job) override { job.Clear(); }
    void DestroyObject(DeserialiseLobbyUpdateStateMessageJob& job) override { job.Dispose(); }
};

class IncomingLobbyStateMessagePool final : public ObjectPool<IncomingLobbyStateMessage> {
public:
    ~IncomingLobbyStateMessagePool() override { Dispose(); }

protected:
    IncomingLobbyStateMessage CreateNewObject() override {
        return IncomingLobbyStateMessage::Create(engine::Allocator::Persistent);
    }
    void DeactivateObject(IncomingLobbyStateMessage& message) override { message.Clear(); }
    void DestroyObject(IncomingLobbyStateMessage& message) override { message.Dispose(); }
};

class OutgoingLobbyStateMessagePool final : public ObjectPool<OutgoingLobbyStateMessage> {
public:
    ~OutgoingLobbyStateMessagePool() override { Dispose(); }

protected:
    OutgoingLobbyStateMessage CreateNewObject() override {
        return OutgoingLobbyStateMessage::Create(engine::Allocator::Persistent);
    }
    void DeactivateObject(OutgoingLobbyStateMessage& message) override { message.Clear(); }
    void DestroyObject(OutgoingLobbyStateMessage& message) override { message.Dispose(); }
};

}  // namespace brenmoor

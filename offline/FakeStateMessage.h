#pragma once
// One state message of a device-side channel server (lobby, messenger): stamped with the next
// raw sequence and the time, carrying every waiting record, and given back to its pool once the
// client has read it.
#include <utility>

#include "engine/Time.h"
#include "offline/FakeReliableMessageQueue.h"
#include "offline/server/OfflineNumbers.h"

namespace brenmoor {

template <typename TPool, typename TCollection, typename TClient>
void SendFakeStateMessage(TPool& pool, FakeServerSequence& sequence, FakeReliableMessageQueue<TCollection>& queue,
                          TClient* client) {
    using Message = decltype(pool.BorrowObject());
    Message message = pool.BorrowObject();
    const float now = engine::Time::time();
    message.rawSequence = sequence.raw();
    message.serverTime = OfflineNumbers::Milliseconds(now);
    // The offline client keeps the time of each sequence for its lookups.
    message.time = now;
    sequence.Increment();
    queue.FlushInto(message.reliableMessages);
    // Given back even when the client's handling throws.
    struct GiveBack {
        TPool& pool;
        Message& message;
        ~GiveBack() { pool.ReturnObject(std::move(message)); }
    } giveBack{pool, message};
    if (client != nullptr) client->ReceiveMessage(message);
}

}  // namespace brenmoor

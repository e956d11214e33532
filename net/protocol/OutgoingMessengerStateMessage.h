#pragma once
// One outgoing messenger packet: the sender's clock and the reliable records it carries. The messenger
// client borrows one from its pool per send and returns it, which empties the records.
#include <type_traits>

#include "net/protocol/IOutgoingReliableMessageCollection.h"
#include "net/protocol/OutgoingMessengerReliableMessageCollection.h"

namespace brenmoor {

class OutgoingMessengerStateMessage final : public IOutgoingDataMessage {
public:
    float time = 0.0f;  // seconds; travels as whole milliseconds
    OutgoingMessengerStateMessage() = default;
    static OutgoingMessengerStateMessage Create(engine::Allocator allocator) {
        OutgoingMessengerStateMessage message;
        message.reliableMessages_ = OutgoingMessengerReliableMessageCollection::Create(allocator);
        return message;
    }

    // The packet's own lists, also as the channel-independent collection.
    OutgoingMessengerReliableMessageCollection& reliableMessages() override { return reliableMessages_; }
    const OutgoingMessengerReliableMessageCollection& reliableMessages() const { return reliableMessages_; }
    void AddMessage(const IOutgoingReliableMessage* message) override { reliableMessages_.AddMessage(message); }
    template <typename T>
    requires(!std::is_pointer_v<T>) void AddMessage(const T& message) { reliableMessages_.AddMessage(message); }
    void Clear() { reliableMessages_.Clear(); }
    void Dispose() { reliableMessages_.Dispose(); }

private:
    OutgoingMessengerReliableMessageCollection reliableMessages_;
};

}  // namespace brenmoor

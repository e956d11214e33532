#pragma once
// One outgoing lobby packet: the sender's clock and the reliable records it carries. The lobby
// client borrows one from its pool per send and returns it, which empties the records.
#include <type_traits>

#include "net/protocol/IOutgoingReliableMessageCollection.h"
#include "net/protocol/OutgoingLobbyReliableMessageCollection.h"

namespace brenmoor {

class OutgoingLobbyStateMessage final : public IOutgoingDataMessage {
public:
    float time = 0.0f;  // seconds; travels as whole milliseconds
    OutgoingLobbyStateMessage() = default;
    static OutgoingLobbyStateMessage Create(engine::Allocator allocator) {
        OutgoingLobbyStateMessage message;
        message.reliableMessages_ = OutgoingLobbyReliableMessageCollection::Create(allocator);
        return message;
    }

    // The packet's own lists, also as the channel-independent collection.
    OutgoingLobbyReliableMessageCollection& reliableMessages() override { return reliableMessages_; }
    const OutgoingLobbyReliableMessageCollection& reliableMessages() const { return reliableMessages_; }
    void AddMessage(const IOutgoingReliableMessage* message) override { reliableMessages_.AddMessage(message); }
    template <typename T>
    requires(!std::is_pointer_v<T>) void AddMessage(const T& message) { reliableMessages_.AddMessage(message); }
    void Clear() { reliableMessages_.Clear(); }
    void Dispose() { reliableMessages_.Dispose(); }

private:
    OutgoingLobbyReliableMessageCollection reliableMessages_;
};

}  // namespace brenmoor

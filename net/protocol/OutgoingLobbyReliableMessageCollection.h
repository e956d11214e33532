#pragma once
// The client's reliable records of one outgoing lobby packet, written as groups in the fixed
// order ReadyLobby, InviteLobby.
#include <cstdint>
#include <type_traits>

#include "engine/native/NativeList.h"
#include "net/protocol/IOutgoingReliableMessageCollection.h"
#include "net/protocol/LobbyReliableMessages.h"

namespace brenmoor {

class OutgoingLobbyReliableMessageCollection final : public IOutgoingReliableMessageCollection {
public:
    engine::NativeList<ReadyLobbyReliableMessage> readyLobbyReliableMessages;
    engine::NativeList<InviteLobbyReliableMessage> inviteLobbyReliableMessages;

    OutgoingLobbyReliableMessageCollection() = default;
    static OutgoingLobbyReliableMessageCollection Create(engine::Allocator allocator);

    void AddMessage(const IOutgoingReliableMessage* message) override;
    template <typename T>
    requires(!std::is_pointer_v<T>) void AddMessage(const T& message) {
        if constexpr (std::is_same_v<T, ReadyLobbyReliableMessage>) readyLobbyReliableMessages.Add(message);
        if constexpr (std::is_same_v<T, InviteLobbyReliableMessage>) inviteLobbyReliableMessages.Add(message);
    }

    // How many of the two lists are non-empty.
    uint8_t messageCount() const;
    void Write(engine::ByteStreamWriter& writer) const override;

    void Clear();
    void Dispose();
};

}  // namespace brenmoor

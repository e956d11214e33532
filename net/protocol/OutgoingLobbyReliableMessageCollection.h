#pragma once
// The client's reliable records of one outgoing lobby packet, written as groups in the fixed
// order ReadyLobby, InviteLobby.
#include <type_traits>

#include "engine/native/NativeList.h"
#include "net/protocol/LobbyReliableMessages.h"
#include "net/protocol/ReliableMessageCollections.h"

namespace brenmoor {

class OutgoingLobbyReliableMessageCollection final
    : public OutgoingReliableMessageCollectionBase<OutgoingLobbyReliableMessageCollection> {
public:
    engine::NativeList<ReadyLobbyReliableMessage> readyLobbyReliableMessages;
    engine::NativeList<InviteLobbyReliableMessage> inviteLobbyReliableMessages;

    template <typename T>
    static constexpr bool Accepts = true;

    template <typename F>
    void ForEachList(F&& visit) {
        visit(readyLobbyReliableMessages);
        visit(inviteLobbyReliableMessages);
    }
    template <typename F>
    void ForEachList(F&& visit) const {
        visit(readyLobbyReliableMessages);
        visit(inviteLobbyReliableMessages);
    }
};

}  // namespace brenmoor

#pragma once
// One native list per server-to-client record type of the lobby channel. Filled by the
// packet reader (the lists then belong to the reading job) or by the local fake lobby. The
// shared collection logic is in ReliableMessageCollections.h.
#include "engine/native/NativeList.h"
#include "net/protocol/LobbyReliableMessages.h"
#include "net/protocol/ReliableMessageCollections.h"

namespace brenmoor {

// The five record types with their lists, in the collection's declaration order.
#define BRENMOOR_INCOMING_LOBBY_RECORDS(X)                     \
    X(JoinLobbyReliableMessage, joinLobbyReliableMessages)     \
    X(AddGuestReliableMessage, addGuestReliableMessages)       \
    X(RemoveGuestReliableMessage, removeGuestReliableMessages) \
    X(SetLeaderReliableMessage, setLeaderReliableMessages)     \
    X(ConnectGameReliableMessage, connectGameReliableMessages)

struct IncomingLobbyReliableMessageCollection
    : IncomingReliableMessageCollectionBase<IncomingLobbyReliableMessageCollection> {
#define BRENMOOR_DECLARE_LIST(Type, member) engine::NativeList<Type> member;
    BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_DECLARE_LIST)
#undef BRENMOOR_DECLARE_LIST

#define BRENMOOR_VISIT_LIST(Type, member) visit(member);
    template <typename F>
    void ForEachList(F&& visit) {
        BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_VISIT_LIST)
    }
    template <typename F>
    void ForEachList(F&& visit) const {
        BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_VISIT_LIST)
    }
#undef BRENMOOR_VISIT_LIST
};

}  // namespace brenmoor

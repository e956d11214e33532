#pragma once
// One native list per server-to-client record type of the lobby channel. Filled by the
// packet reader (the lists then belong to the reading job) or by the local fake lobby.
#include <type_traits>
#include <typeinfo>

#include "engine/native/NativeList.h"
#include "net/protocol/LobbyReliableMessages.h"

namespace brenmoor {

namespace engine {
class ByteStreamReader;
class ByteStreamWriter;
}  // namespace engine

// The five record types with their lists, in the collection's declaration order.
#define BRENMOOR_INCOMING_LOBBY_RECORDS(X)                     \
    X(JoinLobbyReliableMessage, joinLobbyReliableMessages)     \
    X(AddGuestReliableMessage, addGuestReliableMessages)       \
    X(RemoveGuestReliableMessage, removeGuestReliableMessages) \
    X(SetLeaderReliableMessage, setLeaderReliableMessages)     \
    X(ConnectGameReliableMessage, connectGameReliableMessages)

struct IncomingLobbyReliableMessageCollection {
#define BRENMOOR_DECLARE_LIST(Type, member) engine::NativeList<Type> member;
    BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_DECLARE_LIST)
#undef BRENMOOR_DECLARE_LIST

    IncomingLobbyReliableMessageCollection() = default;
    static IncomingLobbyReliableMessageCollection Create(engine::Allocator allocator);
    bool IsCreated() const { return joinLobbyReliableMessages.IsCreated(); }

    // Appends a copy of a lobby record to its list; any other record type is ignored.
    template <typename T>
    requires(!std::is_pointer_v<T>) void AddMessage(const T& message) {
#define BRENMOOR_ADD_TO_LIST(Type, member) \
    if constexpr (std::is_same_v<T, Type>) member.Add(message);
        BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_ADD_TO_LIST)
#undef BRENMOOR_ADD_TO_LIST
    }
    template <typename T>
    void AddMessage(const T* message) {
        if (message != nullptr) AddMessage(*message);
    }
    template <typename... T>
    void AddMessages(const T&... messages) {
        (AddMessage(messages), ...);
    }

    // The list of record type T, or null when T is not a lobby record.
    template <typename T>
    engine::NativeList<T>* Get() {
#define BRENMOOR_GET_LIST(Type, member) \
    if constexpr (std::is_same_v<T, Type>) return &member;
        BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_GET_LIST)
#undef BRENMOOR_GET_LIST
        return nullptr;
    }
    void* Get(const std::type_info& type);

    // Reads `count` bodies of the code's record and appends them in wire order; codes of other
    // records read nothing: false.
    bool ReadMessages(ReliableMessageCode code, int count, engine::ByteStreamReader& reader);
    // The server's form: the group count and the non-empty lists as groups (fake lobby, tests).
    void Write(engine::ByteStreamWriter& writer) const;

    void Clear();
    void Dispose();
};

}  // namespace brenmoor

#pragma once
// One native list per server-to-client record type of the game channel. Filled by the
// packet reader (the lists then belong to the reading job) or directly by the local fake
// servers (the lists then belong to the message).
#include <type_traits>
#include <typeinfo>

#include "engine/native/NativeList.h"
#include "net/protocol/GameReliableMessages.h"

namespace brenmoor {

namespace engine {
class ByteStreamReader;
class ByteStreamWriter;
}  // namespace engine

// The 23 record types with their codes and lists, in the collection's declaration order.
#define BRENMOOR_INCOMING_GAME_RECORDS(X)                                  \
    X(JoinGameReliableMessage, joinGameReliableMessages)                   \
    X(StartCountdownReliableMessage, startCountdownReliableMessages)       \
    X(AddPlayerReliableMessage, addPlayerReliableMessages)                 \
    X(AddSnakeReliableMessage, addSnakeReliableMessages)                   \
    X(AddSegmentsReliableMessage, addSegmentsReliableMessages)             \
    X(AddRegularPelletReliableMessage, addRegularPelletReliableMessages)   \
    X(AddSpeedPelletReliableMessage, addSpeedPelletReliableMessages)       \
    X(AddDeathPelletReliableMessage, addDeathPelletReliableMessages)       \
    X(AddCritterReliableMessage, addCritterReliableMessages)               \
    X(AddFireballReliableMessage, addFireballReliableMessages)             \
    X(UsePowerupReliableMessage, usePowerupReliableMessages)               \
    X(RemovePlayerReliableMessage, removePlayerReliableMessages)           \
    X(RemoveSnakeReliableMessage, removeSnakeReliableMessages)             \
    X(RemoveEntityReliableMessage, removeEntityReliableMessages)           \
    X(RemoveCritterReliableMessage, removeCritterReliableMessages)         \
    X(RemoveFireballReliableMessage, removeFireballReliableMessages)       \
    X(EndGameReliableMessage, endGameReliableMessages)                     \
    X(EndDeathmatchGameReliableMessage, endDeathmatchGameReliableMessages) \
    X(EndRoyaleGameReliableMessage, endRoyaleGameReliableMessages)         \
    X(RegisterScoresReliableMessage, registerScoresReliableMessages)       \
    X(RemoveKillCoinReliableMessage, removeKillCoinReliableMessages)       \
    X(AddKillCoinReliableMessage, addKillCoinReliableMessages)             \
    X(RoyaleFutureSafeAreaReliableMessage, royaleFutureSafeAreaReliableMessages)

struct IncomingGameReliableMessageCollection {
#define BRENMOOR_DECLARE_LIST(Type, member) engine::NativeList<Type> member;
    BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_DECLARE_LIST)
#undef BRENMOOR_DECLARE_LIST

    // A collection whose lists are not created; Create makes one that owns its lists.
    IncomingGameReliableMessageCollection() = default;
    static IncomingGameReliableMessageCollection Create(engine::Allocator allocator);
    bool IsCreated() const { return joinGameReliableMessages.IsCreated(); }

    // Appends a copy of the record to the list of its exact type; any other type is ignored.
    template <typename T>
    requires(!std::is_pointer_v<T>) void AddMessage(const T& message) {
#define BRENMOOR_ADD_TO_LIST(Type, member) \
    if constexpr (std::is_same_v<T, Type>) member.Add(message);
        BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_ADD_TO_LIST)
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

    // The list of record type T, or null when T is not one of the 23.
    template <typename T>
    engine::NativeList<T>* Get() {
#define BRENMOOR_GET_LIST(Type, member) \
    if constexpr (std::is_same_v<T, Type>) return &member;
        BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_GET_LIST)
#undef BRENMOOR_GET_LIST
        return nullptr;
    }
    void* Get(const std::type_info& type);

    // Reads `count` bodies of the code's record and appends them in wire order. Codes this
    // collection does not hold read nothing: false.
    bool ReadMessages(ReliableMessageCode code, int count, engine::ByteStreamReader& reader);

    // The groups of the non-empty lists (at most 255 records each, a longer list spreads over
    // several groups of its code), after their one-byte count. Stops at 255 groups.
    void Write(engine::ByteStreamWriter& writer) const;
    // The number of groups Write emits.
    int GroupCount() const;

    void Clear();
    void Dispose();
};

}  // namespace brenmoor

#pragma once
// One native list per server-to-client record type of the game channel. Filled by the
// packet reader (the lists then belong to the reading job) or directly by the local fake
// servers (the lists then belong to the message). The shared collection logic is in
// ReliableMessageCollections.h.
#include "engine/native/NativeList.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/ReliableMessageCollections.h"

namespace brenmoor {

// The 23 record types with their lists, in the collection's declaration order.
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

struct IncomingGameReliableMessageCollection
    : IncomingReliableMessageCollectionBase<IncomingGameReliableMessageCollection> {
#define BRENMOOR_DECLARE_LIST(Type, member) engine::NativeList<Type> member;
    BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_DECLARE_LIST)
#undef BRENMOOR_DECLARE_LIST

#define BRENMOOR_VISIT_LIST(Type, member) visit(member);
    template <typename F>
    void ForEachList(F&& visit) {
        BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_VISIT_LIST)
    }
    template <typename F>
    void ForEachList(F&& visit) const {
        BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_VISIT_LIST)
    }
#undef BRENMOOR_VISIT_LIST
};

}  // namespace brenmoor

/*
 * Supplies the lists that the shared base class works on. The base is instantiated with this class
 * and reaches the lists through ForEachList, so appending, counting, writing and clearing in the
 * base cover exactly the lists visited here.
 */
#pragma once
// The client's reliable records of one outgoing game packet, written as groups in the fixed
// order ReadyPlayer, ActivatePowerup, RespawnPlayer, FollowSnake.
#include <type_traits>

#include "engine/native/NativeList.h"
#include "net/protocol/GameOutgoingReliableMessages.h"
#include "net/protocol/ReliableMessageCollections.h"

namespace brenmoor {

class OutgoingGameReliableMessageCollection final
    : public OutgoingReliableMessageCollectionBase<OutgoingGameReliableMessageCollection> {
public:
    engine::NativeList<ReadyPlayerReliableMessage> readyPlayerReliableMessages;
    engine::NativeList<ActivatePowerupReliableMessage> activatePowerupReliableMessages;
    engine::NativeList<RespawnPlayerReliableMessage> respawnPlayerReliableMessages;
    engine::NativeList<FollowSnakeReliableMessage> followSnakeReliableMessages;

    // Lets the base's AddMessage take a record of any type that has a list here.
    template <typename T>
    static constexpr bool Accepts = true;

    // Used by base methods that change the lists; a new list must be visited in both overloads.
    template <typename F>
    void ForEachList(F&& visit) {
        visit(readyPlayerReliableMessages);
        visit(activatePowerupReliableMessages);
        visit(respawnPlayerReliableMessages);
        visit(followSnakeReliableMessages);
    }
    // Used for counting and writing, so the visiting order here becomes the base's group order on
    // the wire.
    template <typename F>
    void ForEachList(F&& visit) const {
        visit(readyPlayerReliableMessages);
        visit(activatePowerupReliableMessages);
        visit(respawnPlayerReliableMessages);
        visit(followSnakeReliableMessages);
    }
};

}  // namespace brenmoor

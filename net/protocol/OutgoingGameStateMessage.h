#pragma once
// One outgoing game packet: the sender's clock, the player moves it carries and its reliable
// records. The game client borrows one from its pool per send and returns it, which empties
// the records (time and moves are set anew for every send).
#include <type_traits>
#include <vector>

#include "net/protocol/IOutgoingReliableMessageCollection.h"
#include "net/protocol/OutgoingGameReliableMessageCollection.h"
#include "net/protocol/PlayerMove.h"

namespace brenmoor {

class OutgoingGameStateMessage final : public IOutgoingDataMessage {
public:
    float time = 0.0f;                    // seconds; travels as whole milliseconds
    std::vector<PlayerMove> playerMoves;  // written in this order (the match gives newest first)

    OutgoingGameStateMessage() = default;
    static OutgoingGameStateMessage Create(engine::Allocator allocator) {
        OutgoingGameStateMessage message;
        message.reliableMessages_ = OutgoingGameReliableMessageCollection::Create(allocator);
        return message;
    }

    OutgoingGameReliableMessageCollection& reliableMessages() override { return reliableMessages_; }
    const OutgoingGameReliableMessageCollection& reliableMessages() const { return reliableMessages_; }
    void AddMessage(const IOutgoingReliableMessage* message) override { reliableMessages_.AddMessage(message); }
    template <typename T>
    requires(!std::is_pointer_v<T>) void AddMessage(const T& message) { reliableMessages_.AddMessage(message); }
    // Neither touches time or the moves.
    void Clear() { reliableMessages_.Clear(); }
    void Dispose() { reliableMessages_.Dispose(); }

private:
    OutgoingGameReliableMessageCollection reliableMessages_;
};

}  // namespace brenmoor

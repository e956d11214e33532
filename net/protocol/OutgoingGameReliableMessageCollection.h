#pragma once
// The client's reliable records of one outgoing game packet, written as groups in the fixed
// order ReadyPlayer, ActivatePowerup, RespawnPlayer, FollowSnake.
#include <cstdint>
#include <type_traits>

#include "engine/native/NativeList.h"
#include "net/protocol/GameOutgoingReliableMessages.h"
#include "net/protocol/IOutgoingReliableMessageCollection.h"

namespace brenmoor {

class OutgoingGameReliableMessageCollection final : public IOutgoingReliableMessageCollection {
public:
    engine::NativeList<ReadyPlayerReliableMessage> readyPlayerReliableMessages;
    engine::NativeList<ActivatePowerupReliableMessage> activatePowerupReliableMessages;
    engine::NativeList<RespawnPlayerReliableMessage> respawnPlayerReliableMessages;
    engine::NativeList<FollowSnakeReliableMessage> followSnakeReliableMessages;

    OutgoingGameReliableMessageCollection() = default;
    static OutgoingGameReliableMessageCollection Create(engine::Allocator allocator);

    void AddMessage(const IOutgoingReliableMessage* message) override;
    template <typename T>
    requires(!std::is_pointer_v<T>) void AddMessage(const T& message) {
        if constexpr (std::is_same_v<T, ReadyPlayerReliableMessage>) readyPlayerReliableMessages.Add(message);
        if constexpr (std::is_same_v<T, ActivatePowerupReliableMessage>) activatePowerupReliableMessages.Add(message);
        if constexpr (std::is_same_v<T, RespawnPlayerReliableMessage>) respawnPlayerReliableMessages.Add(message);
        if constexpr (std::is_same_v<T, FollowSnakeReliableMessage>) followSnakeReliableMessages.Add(message);
    }

    // How many of the four lists are non-empty.
    uint8_t messageCount() const;
    // The group count, then each non-empty list as groups of at most 255 records.
    void Write(engine::ByteStreamWriter& writer) const override;

    void Clear();
    void Dispose();
};

}  // namespace brenmoor

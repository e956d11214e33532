#pragma once
// The client-to-server reliable records of the game channel. size() is what a record counts
// against the reliable budget of a packet: its sequence and its fixed fields.
#include <cstdint>

#include "net/protocol/IReliableMessage.h"
#include "net/protocol/ReliableMessageCode.h"

namespace brenmoor {

namespace engine {
class ByteStreamReader;
class ByteStreamWriter;
}  // namespace engine

#define BRENMOOR_OUTGOING_GAME_RECORD(Name, Code, Size)                    \
    static constexpr ReliableMessageCode CODE = ReliableMessageCode::Code; \
    ReliableMessageCode GetCode() const { return CODE; }                   \
    int32_t size() const { return Size; }                                  \
    static Name Read(engine::ByteStreamReader& reader);                    \
    void Write(engine::ByteStreamWriter& writer) const;

// The level is loaded and the player is ready.
struct ReadyPlayerReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    BRENMOOR_OUTGOING_GAME_RECORD(ReadyPlayerReliableMessage, ReadyPlayer, 2)
};

// The player asks for a new snake.
struct RespawnPlayerReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    BRENMOOR_OUTGOING_GAME_RECORD(RespawnPlayerReliableMessage, RespawnPlayer, 2)
};

// The snake a spectating player follows.
struct FollowSnakeReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint8_t playerId = 0;
    BRENMOOR_OUTGOING_GAME_RECORD(FollowSnakeReliableMessage, FollowSnake, 3)
};

// The player used the held power-up at this server time stamp.
struct ActivatePowerupReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint32_t serverTime = 0;
    BRENMOOR_OUTGOING_GAME_RECORD(ActivatePowerupReliableMessage, ActivatePowerup, 6)
};

#undef BRENMOOR_OUTGOING_GAME_RECORD

}  // namespace brenmoor

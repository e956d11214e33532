#pragma once
// The reliable records of the lobby channel. Server-to-client: guests coming and going, the
// leader, the lobby's mode and start time, and the order to join the match. Client-to-server:
// ready and invite. Every body on the wire starts with rawSequence.
#include <cstdint>

#include "core/events/GameMode.h"
#include "engine/native/FixedString.h"
#include "net/protocol/IReliableMessage.h"
#include "net/protocol/ReliableMessageCode.h"

namespace brenmoor {

namespace engine {
class ByteStreamReader;
class ByteStreamWriter;
}  // namespace engine

#define BRENMOOR_LOBBY_RECORD(Name, Code)                                  \
    static constexpr ReliableMessageCode CODE = ReliableMessageCode::Code; \
    ReliableMessageCode GetCode() const { return CODE; }                   \
    static Name Read(engine::ByteStreamReader& reader);                    \
    void Write(engine::ByteStreamWriter& writer) const;

// A guest who is in the lobby.
struct AddGuestReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    engine::FixedString64Bytes guestUserId;
    // Not on the wire: 1 for the made-up guests of the local fake lobby.
    uint8_t _isFake = 0;

    bool isFake() const { return _isFake == 1; }
    void isFake(bool value) { _isFake = value ? 1 : 0; }
    BRENMOOR_LOBBY_RECORD(AddGuestReliableMessage, AddGuest)
};

// A guest who left.
struct RemoveGuestReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    engine::FixedString64Bytes userId;
    BRENMOOR_LOBBY_RECORD(RemoveGuestReliableMessage, RemoveGuest)
};

// The members are to connect to the match now.
struct ConnectGameReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    BRENMOOR_LOBBY_RECORD(ConnectGameReliableMessage, ConnectGame)
};

// The new leader.
struct SetLeaderReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    engine::FixedString64Bytes leaderUserId;
    BRENMOOR_LOBBY_RECORD(SetLeaderReliableMessage, SetLeader)
};

// The lobby's mode, leader and automatic start (milliseconds after the message's server time).
struct JoinLobbyReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint32_t autoStartDuration = 0;
    GameMode gameMode = GameMode::EndlessMode;  // one byte on the wire
    engine::FixedString64Bytes leaderUserId;
    BRENMOOR_LOBBY_RECORD(JoinLobbyReliableMessage, JoinLobby)
};

// The player is ready.
struct ReadyLobbyReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    int32_t size() const { return 2; }
    BRENMOOR_LOBBY_RECORD(ReadyLobbyReliableMessage, ReadyLobby)
};

// A friend the player invites.
struct InviteLobbyReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    engine::FixedString64Bytes userId;
    int32_t size() const { return 2 + userId.Length(); }
    BRENMOOR_LOBBY_RECORD(InviteLobbyReliableMessage, InviteLobby)
};

#undef BRENMOOR_LOBBY_RECORD

}  // namespace brenmoor

/*
 * Defines the byte that opens a group of records and tells the reader which record type follows.
 */
#pragma once
// The one-byte code of each kind of reliable message across the game, lobby and messenger
// channels.
#include <cstdint>

namespace brenmoor {

// The numbers are part of the wire format, so changing one breaks exchange with a peer that uses
// the old value. ReadMessages compares them with each record's CODE; a group carries no byte
// length, so a code without a matching list leaves its bodies unread.
enum class ReliableMessageCode : uint8_t {
    AddSegments = 1,
    AddSnake = 2,
    RemoveEntity = 3,
    RemovePlayer = 4,
    RemoveSnake = 5,
    UsePowerup = 6,
    ReadyPlayer = 7,
    RemoveFireball = 8,
    StartCountdown = 9,
    EndGame = 10,
    RoyaleFutureSafeArea = 11,
    RemoveKillCoin = 12,
    AddDeathPellet = 13,
    AddFireball = 14,
    AddPlayer = 15,
    RemoveCritter = 16,
    RespawnPlayer = 17,
    AddRegularPellet = 18,
    FollowSnake = 19,
    JoinGame = 20,
    EndDeathmatch = 21,
    EndRoyaleGame = 22,
    ActivatePowerup = 23,
    AddSpeedPellet = 24,
    AddKillCoin = 25,
    AddCritter = 26,
    RegisterScores = 27,
    Multipart = 28,
    AddGuest = 29,
    RemoveGuest = 30,
    ConnectGame = 31,
    SetLeader = 32,
    JoinLobby = 33,
    ReadyLobby = 34,
    AddMessengerMessage = 35,
    RemoveMessengerMessage = 36,
    InviteLobby = 37,
    DebugSetPelletCount = 38,
    SubscribeUser = 39,
    UnsubscribeUser = 40,
    SendChatMessage = 41,
    SetUpdateMode = 41,
};

}  // namespace brenmoor

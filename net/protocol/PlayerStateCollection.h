#pragma once
// The per-tick snake state of a game packet: the snakes sent in full, those sent by score
// only, and the local player's rank.
#include <cstdint>

#include "net/protocol/InlineList.h"
#include "simulation/level/Point.h"

namespace brenmoor {

namespace engine {
class ByteStreamReader;
class ByteStreamWriter;
}  // namespace engine

// One visible snake.
struct PlayerState {
    int32_t playerId = 0;  // 0 to 127 on the wire
    bool speedup = false;
    Point position;  // the head
    uint32_t pelletCount = 0;

    PlayerState() = default;
    // From the wire's id byte: bit 0 the speed-up flag, bits 1 to 7 the player id.
    PlayerState(uint8_t idByte, Point position_, uint32_t pelletCount_)
        : playerId((idByte >> 1) & 0x7F), speedup((idByte & 1) != 0), position(position_), pelletCount(pelletCount_) {}
    PlayerState(int32_t playerId_, bool speedup_, Point position_, uint32_t pelletCount_)
        : playerId(playerId_), speedup(speedup_), position(position_), pelletCount(pelletCount_) {}

    bool operator==(const PlayerState&) const = default;
};

struct PlayerScoreState {
    int32_t playerId = 0;
    uint32_t pelletCount = 0;

    PlayerScoreState() = default;
    PlayerScoreState(int32_t playerId_, uint32_t pelletCount_) : playerId(playerId_), pelletCount(pelletCount_) {}

    bool operator==(const PlayerScoreState&) const = default;
};

struct PlayerStateCollection {
    uint8_t playerRank = 0;  // 0: the server gives no rank
    InlineList1024<PlayerState> playerStates;
    InlineList512<PlayerScoreState> playerScoreStates;

    PlayerStateCollection() = default;
    explicit PlayerStateCollection(uint8_t playerRank_) : playerRank(playerRank_) {}
    // Reads the wire form. Entries beyond a list's capacity are read (their bytes consumed)
    // and dropped.
    explicit PlayerStateCollection(engine::ByteStreamReader& reader);

    // Writes the wire form (the counts are the lists' lengths).
    void Write(engine::ByteStreamWriter& writer) const;
};

struct CritterState {
    uint8_t critterId = 0;
    Point position;

    CritterState() = default;
    CritterState(uint8_t critterId_, Point position_) : critterId(critterId_), position(position_) {}

    bool operator==(const CritterState&) const = default;
};

static_assert(sizeof(PlayerState) == 16 && sizeof(InlineList1024<PlayerState>) <= 1024);
static_assert(sizeof(PlayerScoreState) == 8 && sizeof(InlineList512<PlayerScoreState>) <= 512);
static_assert(sizeof(InlinePointList512) <= 512 && sizeof(InlineUintList512) <= 512);

}  // namespace brenmoor

#pragma once
// The server-to-client reliable records of the game channel. Every body on the wire starts
// with the record's rawSequence; fields are declared in the record's own order, which is
// not always the wire order (Read and Write keep the wire order).
#include <cstdint>
#include <span>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "engine/native/FixedString.h"
#include "net/protocol/IReliableMessage.h"
#include "net/protocol/InlineList.h"
#include "net/protocol/ReliableMessageCode.h"
#include "simulation/level/Point.h"

namespace brenmoor {

namespace engine {
class ByteStreamReader;
class ByteStreamWriter;
}  // namespace engine

// SnakeDeathType and FireBallImpactType are the event bus's own; on the wire each is one byte.

#define BRENMOOR_GAME_RECORD(Name, Code)                                   \
    static constexpr ReliableMessageCode CODE = ReliableMessageCode::Code; \
    ReliableMessageCode GetCode() const { return CODE; }                   \
    static Name Read(engine::ByteStreamReader& reader);                    \
    void Write(engine::ByteStreamWriter& writer) const;

struct AddSegmentsReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint16_t headDistance = 0;  // scaled: head to the first point
    uint8_t playerId = 0;
    // The body points, head end first; on the wire the first is absolute and each further
    // one a (dx, dz) step from the previous.
    InlinePointList512 positions;
    uint16_t length = 0;  // scaled: the current body length

    AddSegmentsReliableMessage() = default;
    // Reads a body: points beyond the list's capacity are consumed and dropped.
    explicit AddSegmentsReliableMessage(engine::ByteStreamReader& reader);

    // The points as a new array; setting refills the list (points beyond its capacity are dropped).
    std::vector<Point> GetPositions() const { return {positions.begin(), positions.end()}; }
    void SetPositions(std::span<const Point> points);

    bool operator==(const AddSegmentsReliableMessage& other) const {
        return playerId == other.playerId && rawSequence == other.rawSequence && headDistance == other.headDistance;
    }
    BRENMOOR_GAME_RECORD(AddSegmentsReliableMessage, AddSegments)
};

struct AddSnakeReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint32_t hatchTime = 0;  // server time stamp, milliseconds
    uint8_t killStreak = 0;
    uint32_t order = 0;  // lifecycle order of the snake's add and remove messages
    uint8_t playerId = 0;
    uint32_t pelletCount = 0;
    engine::FixedString64Bytes userId;

    bool operator==(const AddSnakeReliableMessage& other) const {
        return playerId == other.playerId && order == other.order && userId == other.userId;
    }
    BRENMOOR_GAME_RECORD(AddSnakeReliableMessage, AddSnake)
};

struct RemoveEntityReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint16_t entityId = 0;  // the pellet eaten
    uint8_t playerId = 0;   // the snake that ate it
    BRENMOOR_GAME_RECORD(RemoveEntityReliableMessage, RemoveEntity)
};

struct RemovePlayerReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    engine::FixedString64Bytes userId;
    BRENMOOR_GAME_RECORD(RemovePlayerReliableMessage, RemovePlayer)
};

struct RemoveSnakeReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint8_t killerId = 0;  // equal to playerId when nobody is credited
    uint32_t order = 0;
    uint32_t pelletCount = 0;
    uint8_t playerId = 0;
    Point playerPosition;
    SnakeDeathType reason = SnakeDeathType::Disconnect;
    BRENMOOR_GAME_RECORD(RemoveSnakeReliableMessage, RemoveSnake)
};

struct UsePowerupReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint16_t elapsedTime = 0;  // milliseconds since use
    uint8_t playerId = 0;
    uint8_t powerupId = 0;
    BRENMOOR_GAME_RECORD(UsePowerupReliableMessage, UsePowerup)
};

struct RemoveFireballReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint16_t entityId = 0;
    FireBallImpactType impactType = FireBallImpactType::None;
    uint8_t impactedPlayerId = 0;
    BRENMOOR_GAME_RECORD(RemoveFireballReliableMessage, RemoveFireball)
};

struct StartCountdownReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint16_t countdownDuration = 0;  // milliseconds
    uint8_t levelDescriptionId = 0;
    BRENMOOR_GAME_RECORD(StartCountdownReliableMessage, StartCountdown)
};

struct EndGameReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    BRENMOOR_GAME_RECORD(EndGameReliableMessage, EndGame)
};

struct RoyaleFutureSafeAreaReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    Point center;
    uint32_t radius = 0;  // in Point units
    BRENMOOR_GAME_RECORD(RoyaleFutureSafeAreaReliableMessage, RoyaleFutureSafeArea)
};

struct RemoveKillCoinReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint16_t entityId = 0;
    uint8_t playerId = 0;
    BRENMOOR_GAME_RECORD(RemoveKillCoinReliableMessage, RemoveKillCoin)
};

struct AddDeathPelletReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    Point position;
    uint16_t id = 0;
    uint8_t killerId = 0;
    uint8_t playerId = 0;  // the dead snake
    BRENMOOR_GAME_RECORD(AddDeathPelletReliableMessage, AddDeathPellet)
};

struct AddFireballReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint16_t id = 0;
    uint8_t playerId = 0;
    Point position;
    uint16_t angle = 0;  // 16-bit angle of the flight direction
    uint16_t elapsedTime = 0;
    BRENMOOR_GAME_RECORD(AddFireballReliableMessage, AddFireball)
};

struct AddPlayerReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint8_t playerId = 0;  // 0 to 127
    uint8_t _isBot = 0;    // 0 or 1
    engine::FixedString64Bytes userId;

    AddPlayerReliableMessage() = default;
    // Splits the wire's id byte: bit 0 the bot flag, bits 1 to 7 the player id.
    AddPlayerReliableMessage(uint16_t rawSequence_, uint8_t idByte, const engine::FixedString64Bytes& userId_)
        : rawSequence(rawSequence_),
          playerId(static_cast<uint8_t>((idByte >> 1) & 0x7F)),
          _isBot(static_cast<uint8_t>(idByte & 1)),
          userId(userId_) {}

    bool isBot() const { return _isBot == 1; }
    void isBot(bool value) { _isBot = value ? 1 : 0; }
    BRENMOOR_GAME_RECORD(AddPlayerReliableMessage, AddPlayer)
};

struct RemoveCritterReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint8_t critterId = 0;
    uint8_t descriptionId = 0;
    uint8_t playerId = 0;  // the snake that ate it
    uint8_t _collectedPowerup = 0;

    bool collectedPowerup() const { return _collectedPowerup == 1; }
    void collectedPowerup(bool value) { _collectedPowerup = value ? 1 : 0; }
    BRENMOOR_GAME_RECORD(RemoveCritterReliableMessage, RemoveCritter)
};

struct AddRegularPelletReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    Point position;
    uint16_t id = 0;

    AddRegularPelletReliableMessage() = default;
    AddRegularPelletReliableMessage(uint16_t id_, Point position_) : position(position_), id(id_) {}
    AddRegularPelletReliableMessage(uint16_t rawSequence_, uint16_t id_, int16_t x, int16_t z)
        : rawSequence(rawSequence_), position(x, z), id(id_) {}
    BRENMOOR_GAME_RECORD(AddRegularPelletReliableMessage, AddRegularPellet)
};

struct JoinGameReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    engine::FixedString64Bytes matchId;
    uint32_t matchmakingEndTime = 0;  // server time stamp
    uint8_t moveBufferDelay = 0;      // milliseconds
    BRENMOOR_GAME_RECORD(JoinGameReliableMessage, JoinGame)
};

struct EndDeathmatchGameReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    InlineUintList512 scores;  // by player id

    EndDeathmatchGameReliableMessage() = default;
    // Scores beyond the list's capacity are consumed and dropped.
    explicit EndDeathmatchGameReliableMessage(engine::ByteStreamReader& reader);
    BRENMOOR_GAME_RECORD(EndDeathmatchGameReliableMessage, EndDeathmatch)
};

struct EndRoyaleGameReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint8_t winnerId = 0;
    BRENMOOR_GAME_RECORD(EndRoyaleGameReliableMessage, EndRoyaleGame)
};

struct AddSpeedPelletReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    Point position;
    uint16_t id = 0;
    BRENMOOR_GAME_RECORD(AddSpeedPelletReliableMessage, AddSpeedPellet)
};

struct AddKillCoinReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint16_t id = 0;
    uint8_t killerId = 0;
    Point position;
    BRENMOOR_GAME_RECORD(AddKillCoinReliableMessage, AddKillCoin)
};

struct AddCritterReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint8_t id = 0;
    uint8_t descriptionId = 0;
    Point position;
    BRENMOOR_GAME_RECORD(AddCritterReliableMessage, AddCritter)
};

struct RegisterScoresReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint32_t pelletCountCumulative = 0;
    BRENMOOR_GAME_RECORD(RegisterScoresReliableMessage, RegisterScores)
};

#undef BRENMOOR_GAME_RECORD

static_assert(IAddPelletReliableMessage<AddRegularPelletReliableMessage>);
static_assert(IAddPelletReliableMessage<AddSpeedPelletReliableMessage>);

// One part of a message split over several; read on its own, never part of a channel's groups.
struct MultipartReliableMessage : IReliableMessage {
    static constexpr ReliableMessageCode CODE = ReliableMessageCode::Multipart;

    uint16_t rawSequence = 0;
    std::vector<uint8_t> data;
    uint16_t messageId = 0;
    int32_t partCount = 0;  // 0 to 15
    int32_t partId = 0;     // 0 to 15

    MultipartReliableMessage() = default;
    explicit MultipartReliableMessage(engine::ByteStreamReader& reader);
    ReliableMessageCode GetCode() const { return CODE; }
    // Writes nothing past 65535 data bytes: the count is 16 bits.
    void Write(engine::ByteStreamWriter& writer) const;
};

}  // namespace brenmoor

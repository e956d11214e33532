/*
 * Converts the server's game records to and from bytes. Each record starts with its 16-bit
 * rawSequence, followed by fields in a fixed order with no names or markers, so a Read and its
 * Write must change together. A Read that takes one byte too many or too few shifts all that
 * follows in the packet. Records with a list send a count first, and entries beyond the list's
 * capacity are skipped rather than left unread. The record's code is not written here; the reading
 * job takes it from the group before the records.
 */
#include "net/protocol/GameReliableMessages.h"

#include <algorithm>

#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"
#include "net/protocol/NetworkUtils.h"

namespace brenmoor {

namespace {

// A point takes four bytes, x before z, both signed. The records share this function and
// WritePoint, so a change to the form must be made in both and reaches all of them.
Point ReadPoint(engine::ByteStreamReader& reader) {
    int16_t x = reader.ReadShort();
    int16_t z = reader.ReadShort();
    return {x, z};
}

void WritePoint(engine::ByteStreamWriter& writer, const Point& point) {
    writer.WriteShort(point.x);
    writer.WriteShort(point.z);
}

}  // namespace

// ---- AddSegments ----

AddSegmentsReliableMessage::AddSegmentsReliableMessage(engine::ByteStreamReader& reader) {
    rawSequence = reader.ReadUShort();
    playerId = reader.ReadByte();
    Point current = ReadPoint(reader);
    // Counts steps, not points, so zero still leaves the start point as the only position.
    int deltaCount = reader.ReadUShort();
    // Emptied first so that the start point lands at index 0, where Write looks for it.
    positions.Clear();
    positions.Add(current);
    // n deltas give n + 1 points; those that do not fit are skipped, two bytes each.
    int keptDeltas = std::min(deltaCount, InlinePointList512::Capacity - 1);
    // Each step is relative to the point before it, not to the start: from (100, 200) the steps
    // (3, -2) and (1, 4) give (103, 198) and (104, 202).
    for (int i = 0; i < keptDeltas; ++i) {
        int8_t dx = reader.ReadSByte();
        int8_t dz = reader.ReadSByte();
        current = current.Add(dx, dz);
        positions.Add(current);
    }
    // Steps over the deltas that found no room, 20 bytes for ten of them and none when all fit.
    // Without this, length and headDistance would be taken from delta bytes and the next record
    // would start in the wrong place.
    reader.Skip(2 * (deltaCount - keptDeltas));
    length = reader.ReadUShort();
    headDistance = reader.ReadUShort();
}

AddSegmentsReliableMessage AddSegmentsReliableMessage::Read(engine::ByteStreamReader& reader) {
    return AddSegmentsReliableMessage(reader);
}

// Replaces the stored positions with the leading points that fit. It stops at the first refusal
// and reports nothing, so a caller that needs to know must compare Length with what it passed.
void AddSegmentsReliableMessage::SetPositions(std::span<const Point> points) {
    positions.Clear();
    for (const Point& point : points)
        if (!positions.Add(point)) break;
}

// Sends the first point in full and the others as steps, the layout the reading constructor
// expects.
void AddSegmentsReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteByte(playerId);
    // The reader takes a start point even when no steps follow, so an empty list sends a default
    // Point and comes back as a list of one.
    Point first = positions.IsEmpty() ? Point{} : positions[0];
    WritePoint(writer, first);
    // An empty list would give -1 here, which the cast below would turn into 65535 steps that are
    // never written.
    int deltaCount = std::max(positions.Length() - 1, 0);
    writer.WriteUShort(static_cast<uint16_t>(deltaCount));
    // Starts at 1 because each step needs a predecessor, which yields exactly deltaCount pairs.
    // The casts keep the low eight bits: a step of -3 becomes 253 and then -3 again, while 200
    // would arrive as -56, so the reach is -128 to 127 on each axis.
    for (int i = 1; i < positions.Length(); ++i) {
        // Steps travel as one byte per axis; a caller keeps consecutive points within reach.
        writer.WriteSByte(static_cast<int8_t>(static_cast<uint8_t>(positions[i].x - positions[i - 1].x)));
        writer.WriteSByte(static_cast<int8_t>(static_cast<uint8_t>(positions[i].z - positions[i - 1].z)));
    }
    writer.WriteUShort(length);
    writer.WriteUShort(headDistance);
}

// ---- AddSnake ----

AddSnakeReliableMessage AddSnakeReliableMessage::Read(engine::ByteStreamReader& reader) {
    AddSnakeReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.playerId = reader.ReadByte();
    // Goes through the packed form on both sides; a plain ReadUInt here would not match what Write
    // sends.
    m.pelletCount = NetworkUtils::ReadPackedUInt32(reader);
    m.killStreak = reader.ReadByte();
    m.hatchTime = reader.ReadUInt();
    reader.ReadFixedString(m.userId);
    // A separate 32-bit value besides rawSequence; RemoveSnake ends with one as well.
    m.order = reader.ReadUInt();
    return m;
}

void AddSnakeReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteByte(playerId);
    NetworkUtils::WritePackedUInt32(writer, pelletCount);
    writer.WriteByte(killStreak);
    writer.WriteUInt(hatchTime);
    writer.WriteFixedString(userId);
    writer.WriteUInt(order);
}

// ---- RemoveEntity ----

RemoveEntityReliableMessage RemoveEntityReliableMessage::Read(engine::ByteStreamReader& reader) {
    // The entity id takes two bytes and the player id one, five in all with the sequence.
    // RemoveKillCoin has the same layout, so only the group's code tells the two apart.
    RemoveEntityReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.entityId = reader.ReadUShort();
    m.playerId = reader.ReadByte();
    return m;
}

void RemoveEntityReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUShort(entityId);
    writer.WriteByte(playerId);
}

// ---- RemovePlayer ----

RemovePlayerReliableMessage RemovePlayerReliableMessage::Read(engine::ByteStreamReader& reader) {
    RemovePlayerReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    reader.ReadFixedString(m.userId);
    return m;
}

void RemovePlayerReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteFixedString(userId);
}

// ---- RemoveSnake ----

RemoveSnakeReliableMessage RemoveSnakeReliableMessage::Read(engine::ByteStreamReader& reader) {
    RemoveSnakeReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.playerId = reader.ReadByte();
    // The position lies between the two player ids on the wire, so the ids cannot be read as a
    // pair.
    m.playerPosition = ReadPoint(reader);
    m.killerId = reader.ReadByte();
    m.pelletCount = NetworkUtils::ReadPackedUInt32(reader);
    // The byte is not compared with the named values, so a switch over reason has to allow for a
    // number that has no name.
    m.reason = static_cast<SnakeDeathType>(reader.ReadByte());
    m.order = reader.ReadUInt();
    return m;
}

void RemoveSnakeReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteByte(playerId);
    WritePoint(writer, playerPosition);
    writer.WriteByte(killerId);
    NetworkUtils::WritePackedUInt32(writer, pelletCount);
    // One byte is all the reader takes, so values of SnakeDeathType must stay within 0 to 255.
    writer.WriteByte(static_cast<uint8_t>(reason));
    writer.WriteUInt(order);
}

// ---- UsePowerup ----

UsePowerupReliableMessage UsePowerupReliableMessage::Read(engine::ByteStreamReader& reader) {
    UsePowerupReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.playerId = reader.ReadByte();
    m.powerupId = reader.ReadByte();
    // Sixteen bits, so the largest elapsed time that can be sent is 65535; the fireball record has
    // the same limit.
    m.elapsedTime = reader.ReadUShort();
    return m;
}

void UsePowerupReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteByte(playerId);
    writer.WriteByte(powerupId);
    writer.WriteUShort(elapsedTime);
}

// ---- RemoveFireball ----

RemoveFireballReliableMessage RemoveFireballReliableMessage::Read(engine::ByteStreamReader& reader) {
    RemoveFireballReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.entityId = reader.ReadUShort();
    // Taken over unchecked like the death reason above, so unnamed values can reach the code that
    // handles the impact.
    m.impactType = static_cast<FireBallImpactType>(reader.ReadByte());
    m.impactedPlayerId = reader.ReadByte();
    return m;
}

void RemoveFireballReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUShort(entityId);
    writer.WriteByte(static_cast<uint8_t>(impactType));
    writer.WriteByte(impactedPlayerId);
}

// ---- StartCountdown ----

StartCountdownReliableMessage StartCountdownReliableMessage::Read(engine::ByteStreamReader& reader) {
    StartCountdownReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    // The two-byte duration comes before the one-byte level id; with the sequence the record is
    // five bytes long.
    m.countdownDuration = reader.ReadUShort();
    m.levelDescriptionId = reader.ReadByte();
    return m;
}

void StartCountdownReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUShort(countdownDuration);
    writer.WriteByte(levelDescriptionId);
}

// ---- EndGame ----

EndGameReliableMessage EndGameReliableMessage::Read(engine::ByteStreamReader& reader) {
    // There is no content besides the sequence: the arrival of this code is the whole message.
    EndGameReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    return m;
}

void EndGameReliableMessage::Write(engine::ByteStreamWriter& writer) const { writer.WriteUShort(rawSequence); }

// ---- RoyaleFutureSafeArea ----

RoyaleFutureSafeAreaReliableMessage RoyaleFutureSafeAreaReliableMessage::Read(engine::ByteStreamReader& reader) {
    RoyaleFutureSafeAreaReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.center = ReadPoint(reader);
    // The radius is an unsigned 32-bit number, while the centre uses signed 16-bit coordinates, so
    // it can exceed the range a point can express.
    m.radius = reader.ReadUInt();
    return m;
}

void RoyaleFutureSafeAreaReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    WritePoint(writer, center);
    writer.WriteUInt(radius);
}

// ---- RemoveKillCoin ----

RemoveKillCoinReliableMessage RemoveKillCoinReliableMessage::Read(engine::ByteStreamReader& reader) {
    RemoveKillCoinReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.entityId = reader.ReadUShort();
    m.playerId = reader.ReadByte();
    return m;
}

void RemoveKillCoinReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUShort(entityId);
    writer.WriteByte(playerId);
}

// ---- AddDeathPellet ----

AddDeathPelletReliableMessage AddDeathPelletReliableMessage::Read(engine::ByteStreamReader& reader) {
    AddDeathPelletReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.id = reader.ReadUShort();
    m.position = ReadPoint(reader);
    // Both ids follow the position here, whereas AddFireball puts its player id before it and
    // AddKillCoin its killer id; the order has to be checked record by record.
    m.playerId = reader.ReadByte();
    m.killerId = reader.ReadByte();
    return m;
}

void AddDeathPelletReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUShort(id);
    WritePoint(writer, position);
    writer.WriteByte(playerId);
    writer.WriteByte(killerId);
}

// ---- AddFireball ----

AddFireballReliableMessage AddFireballReliableMessage::Read(engine::ByteStreamReader& reader) {
    AddFireballReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.id = reader.ReadUShort();
    m.playerId = reader.ReadByte();
    // Id and player come first, then the position, angle and elapsed time, 13 bytes with the
    // sequence.
    m.position = ReadPoint(reader);
    m.angle = reader.ReadUShort();
    m.elapsedTime = reader.ReadUShort();
    return m;
}

void AddFireballReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUShort(id);
    writer.WriteByte(playerId);
    WritePoint(writer, position);
    writer.WriteUShort(angle);
    writer.WriteUShort(elapsedTime);
}

// ---- AddPlayer ----

AddPlayerReliableMessage AddPlayerReliableMessage::Read(engine::ByteStreamReader& reader) {
    uint16_t rawSequence = reader.ReadUShort();
    // Holds the player id and the bot flag together, packed as in Write, and is handed to the
    // constructor in that form.
    uint8_t idByte = reader.ReadByte();
    engine::FixedString64Bytes userId;
    reader.ReadFixedString(userId);
    // Reading into locals first keeps the wire order; read calls placed directly among the
    // constructor's arguments could run in any order.
    return AddPlayerReliableMessage(rawSequence, idByte, userId);
}

void AddPlayerReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    // The id takes the upper seven bits and the bot flag the lowest: player 5 as a bot gives 5 * 2
    // + 1 = 11, as a human 10. Ids must stay within 0 to 127, since the mask would turn 128 into
    // 0.
    writer.WriteByte(static_cast<uint8_t>(((playerId & 0x7F) << 1) | (_isBot & 1)));
    writer.WriteFixedString(userId);
}

// ---- RemoveCritter ----

RemoveCritterReliableMessage RemoveCritterReliableMessage::Read(engine::ByteStreamReader& reader) {
    RemoveCritterReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    // Kept as the raw byte in both directions, so whatever value was sent survives a Read followed
    // by a Write.
    m._collectedPowerup = reader.ReadByte();
    m.critterId = reader.ReadByte();
    m.descriptionId = reader.ReadByte();
    m.playerId = reader.ReadByte();
    return m;
}

void RemoveCritterReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteByte(_collectedPowerup);
    writer.WriteByte(critterId);
    writer.WriteByte(descriptionId);
    writer.WriteByte(playerId);
}

// ---- AddRegularPellet / AddSpeedPellet ----

AddRegularPelletReliableMessage AddRegularPelletReliableMessage::Read(engine::ByteStreamReader& reader) {
    // Eight bytes, laid out exactly like AddSpeedPellet below. The group's code alone decides
    // which of the two a record is, so a change to one layout does not carry over to the other.
    AddRegularPelletReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.id = reader.ReadUShort();
    m.position = ReadPoint(reader);
    return m;
}

void AddRegularPelletReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUShort(id);
    WritePoint(writer, position);
}

AddSpeedPelletReliableMessage AddSpeedPelletReliableMessage::Read(engine::ByteStreamReader& reader) {
    AddSpeedPelletReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.id = reader.ReadUShort();
    m.position = ReadPoint(reader);
    return m;
}

void AddSpeedPelletReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUShort(id);
    WritePoint(writer, position);
}

// ---- JoinGame ----

JoinGameReliableMessage JoinGameReliableMessage::Read(engine::ByteStreamReader& reader) {
    JoinGameReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    // The end time starts where this string ends, so both sides must use the same fixed-string
    // form or the remaining fields shift.
    reader.ReadFixedString(m.matchId);
    m.matchmakingEndTime = reader.ReadUInt();
    m.moveBufferDelay = reader.ReadByte();
    return m;
}

void JoinGameReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteFixedString(matchId);
    writer.WriteUInt(matchmakingEndTime);
    writer.WriteByte(moveBufferDelay);
}

// ---- EndDeathmatch ----

EndDeathmatchGameReliableMessage::EndDeathmatchGameReliableMessage(engine::ByteStreamReader& reader) {
    rawSequence = reader.ReadUShort();
    // A single byte, so at most 255 scores can be announced.
    int count = reader.ReadByte();
    scores.Clear();
    int kept = std::min(count, InlineUintList512::Capacity);
    // Scores carry no player id; a score is known only by its place in the list, so the order must
    // be kept.
    for (int i = 0; i < kept; ++i) scores.Add(reader.ReadUInt());
    // Four bytes for each score that did not fit, so three too many skip 12; the next record then
    // starts where it should.
    reader.Skip(4 * (count - kept));
}

EndDeathmatchGameReliableMessage EndDeathmatchGameReliableMessage::Read(engine::ByteStreamReader& reader) {
    return EndDeathmatchGameReliableMessage(reader);
}

void EndDeathmatchGameReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    // The count is one byte while the loop writes the whole list, so the two agree only up to 255
    // scores.
    writer.WriteByte(static_cast<uint8_t>(scores.Length()));
    for (uint32_t score : scores) writer.WriteUInt(score);
}

// ---- EndRoyaleGame ----

EndRoyaleGameReliableMessage EndRoyaleGameReliableMessage::Read(engine::ByteStreamReader& reader) {
    EndRoyaleGameReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    // The only field after the sequence, making a record of three bytes.
    m.winnerId = reader.ReadByte();
    return m;
}

void EndRoyaleGameReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteByte(winnerId);
}

// ---- AddKillCoin ----

AddKillCoinReliableMessage AddKillCoinReliableMessage::Read(engine::ByteStreamReader& reader) {
    AddKillCoinReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.id = reader.ReadUShort();
    // The killer id comes before the position, unlike in AddDeathPellet.
    m.killerId = reader.ReadByte();
    m.position = ReadPoint(reader);
    return m;
}

void AddKillCoinReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUShort(id);
    writer.WriteByte(killerId);
    WritePoint(writer, position);
}

// ---- AddCritter ----

AddCritterReliableMessage AddCritterReliableMessage::Read(engine::ByteStreamReader& reader) {
    AddCritterReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    // A critter id is one byte, as in RemoveCritter and the critter list of the state packet,
    // while pellets, coins and fireballs use two. Widening it would mean changing all three
    // places.
    m.id = reader.ReadByte();
    m.descriptionId = reader.ReadByte();
    m.position = ReadPoint(reader);
    return m;
}

void AddCritterReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteByte(id);
    writer.WriteByte(descriptionId);
    WritePoint(writer, position);
}

// ---- RegisterScores ----

RegisterScoresReliableMessage RegisterScoresReliableMessage::Read(engine::ByteStreamReader& reader) {
    RegisterScoresReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    // Sent in packed form like the snake's pellet count, so Read and Write must keep using the
    // matching pair of NetworkUtils calls.
    m.pelletCountCumulative = NetworkUtils::ReadPackedUInt32(reader);
    return m;
}

void RegisterScoresReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    NetworkUtils::WritePackedUInt32(writer, pelletCountCumulative);
}

// ---- Multipart ----

MultipartReliableMessage::MultipartReliableMessage(engine::ByteStreamReader& reader) {
    // messageId is shared by the parts of one larger message, and partId tells which part this is.
    // The record only carries its piece; nothing here joins the parts.
    rawSequence = reader.ReadUShort();
    messageId = reader.ReadUShort();
    uint8_t parts = reader.ReadByte();
    // Two numbers share one byte, the count in the low four bits and the id in the high four: 0x23
    // means partCount 3 and partId 2.
    partCount = parts & 0x0F;
    partId = (parts >> 4) & 0x0F;
    int count = reader.ReadUShort();
    // Sized before the read because ReadBytes fills the space it is given. The count has 16 bits,
    // so this allocates at most 65535 bytes.
    data.assign(static_cast<std::size_t>(count), 0);
    reader.ReadBytes(data);
}

void MultipartReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUShort(messageId);
    // The reverse of the split in the constructor: partCount 3 and partId 2 give 0x23. Both must
    // stay within 0 to 15, as the masks would turn a count of 16 into 0.
    writer.WriteByte(static_cast<uint8_t>((partCount & 0x0F) | ((partId & 0x0F) << 4)));
    // The length field has 16 bits, so longer data is cut: of 70000 bytes the first 65535 are
    // sent. The same count is used for the field and the bytes, which keeps the reader in step.
    std::size_t count = std::min<std::size_t>(data.size(), 0xFFFF);
    writer.WriteUShort(static_cast<uint16_t>(count));
    writer.WriteBytes(std::span<const uint8_t>(data.data(), count));
}

}  // namespace brenmoor

/*
 * Reads and writes the snake state as the rank, a counted run of full entries and a counted run of
 * score entries. Both directions must keep the same order and widths, since the second count is
 * found only by consuming the whole first run.
 */
#include "net/protocol/PlayerStateCollection.h"

#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"
#include "net/protocol/NetworkUtils.h"

namespace brenmoor {

PlayerStateCollection::PlayerStateCollection(engine::ByteStreamReader& reader) {
    playerRank = reader.ReadByte();
    int playerCount = reader.ReadByte();
    for (int i = 0; i < playerCount; ++i) {
        // Separate locals fix the read order; C++ leaves the evaluation order of function
        // arguments open.
        uint8_t idByte = reader.ReadByte();
        int16_t x = reader.ReadShort();
        int16_t z = reader.ReadShort();
        uint32_t pelletCount = NetworkUtils::ReadPackedUInt32(reader);
        playerStates.Add(PlayerState(idByte, Point(x, z), pelletCount));
    }
    int scoreCount = reader.ReadByte();
    for (int i = 0; i < scoreCount; ++i) {
        // Here the whole byte is the id, with no flag bit.
        int32_t playerId = reader.ReadByte();
        uint32_t pelletCount = NetworkUtils::ReadPackedUInt32(reader);
        playerScoreStates.Add(PlayerScoreState(playerId, pelletCount));
    }
}

void PlayerStateCollection::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteByte(playerRank);
    writer.WriteByte(static_cast<uint8_t>(playerStates.Length()));
    for (const PlayerState& state : playerStates) {
        // Id 5 while speeding up becomes (5 << 1) | 1 = 11, which the PlayerState constructor
        // splits back into 5 and true.
        writer.WriteByte(static_cast<uint8_t>(((state.playerId & 0x7F) << 1) | (state.speedup ? 1 : 0)));
        writer.WriteShort(state.position.x);
        writer.WriteShort(state.position.z);
        NetworkUtils::WritePackedUInt32(writer, state.pelletCount);
    }
    writer.WriteByte(static_cast<uint8_t>(playerScoreStates.Length()));
    for (const PlayerScoreState& state : playerScoreStates) {
        writer.WriteByte(static_cast<uint8_t>(state.playerId));
        NetworkUtils::WritePackedUInt32(writer, state.pelletCount);
    }
}

}  // namespace brenmoor

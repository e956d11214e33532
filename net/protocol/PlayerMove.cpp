/*
 * Converts a move to and from bytes in the order time, angle, speed-up; Read and Write must change
 * together, because the bytes carry no field names.
 */
#include "net/protocol/PlayerMove.h"

#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"

namespace brenmoor {

PlayerMove PlayerMove::Read(engine::ByteStreamReader& reader) {
    PlayerMove move;
    move.time = reader.ReadUInt();
    move.angle = reader.ReadUShort();
    move.useSpeedup = reader.ReadByte();
    return move;
}

void PlayerMove::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUInt(time);
    writer.WriteUShort(angle);
    writer.WriteByte(useSpeedup);
}

}  // namespace brenmoor

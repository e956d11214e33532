/*
 * Converts the client's game records to and from bytes. Each Read takes the fields in exactly the
 * order its Write puts them, starting with the 16-bit sequence, as nothing in the bytes names a
 * field. The record's code is not written here, so it has to travel outside the record.
 */
#include "net/protocol/GameOutgoingReliableMessages.h"

#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"

namespace brenmoor {

ReadyPlayerReliableMessage ReadyPlayerReliableMessage::Read(engine::ByteStreamReader& reader) {
    ReadyPlayerReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    return m;
}

void ReadyPlayerReliableMessage::Write(engine::ByteStreamWriter& writer) const { writer.WriteUShort(rawSequence); }

RespawnPlayerReliableMessage RespawnPlayerReliableMessage::Read(engine::ByteStreamReader& reader) {
    RespawnPlayerReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    return m;
}

void RespawnPlayerReliableMessage::Write(engine::ByteStreamWriter& writer) const { writer.WriteUShort(rawSequence); }

FollowSnakeReliableMessage FollowSnakeReliableMessage::Read(engine::ByteStreamReader& reader) {
    FollowSnakeReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.playerId = reader.ReadByte();
    return m;
}

// Two bytes and one byte make the 3 that size() reports; a new field must change Read, Write and
// that size together.
void FollowSnakeReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteByte(playerId);
}

ActivatePowerupReliableMessage ActivatePowerupReliableMessage::Read(engine::ByteStreamReader& reader) {
    ActivatePowerupReliableMessage m;
    m.rawSequence = reader.ReadUShort();
    m.serverTime = reader.ReadUInt();
    return m;
}

void ActivatePowerupReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUInt(serverTime);
}

}  // namespace brenmoor

/*
 * Converts each lobby record to and from its body bytes. The record code is not part of the body:
 * the collection's ReadMessages receives it separately and uses it to pick the Read to call. It
 * then calls Read back to back with nothing between the records, so each Read must consume exactly
 * what its Write produced, or the following records are read from the wrong place.
 */
#include "net/protocol/LobbyReliableMessages.h"

#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"

namespace brenmoor {

// A guest read from the wire has isFake() false, because the flag keeps its default and Write does
// not send it.
AddGuestReliableMessage AddGuestReliableMessage::Read(engine::ByteStreamReader& reader) {
    AddGuestReliableMessage message;
    message.rawSequence = reader.ReadUShort();
    reader.ReadFixedString(message.guestUserId);
    return message;
}

void AddGuestReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteFixedString(guestUserId);
}

// The body has the same layout as those of AddGuest, SetLeader and InviteLobby; the code alone
// tells them apart.
RemoveGuestReliableMessage RemoveGuestReliableMessage::Read(engine::ByteStreamReader& reader) {
    RemoveGuestReliableMessage message;
    message.rawSequence = reader.ReadUShort();
    reader.ReadFixedString(message.userId);
    return message;
}

void RemoveGuestReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteFixedString(userId);
}

// The record's arrival is the whole order, so the body is just the two-byte sequence.
ConnectGameReliableMessage ConnectGameReliableMessage::Read(engine::ByteStreamReader& reader) {
    ConnectGameReliableMessage message;
    message.rawSequence = reader.ReadUShort();
    return message;
}

void ConnectGameReliableMessage::Write(engine::ByteStreamWriter& writer) const { writer.WriteUShort(rawSequence); }

SetLeaderReliableMessage SetLeaderReliableMessage::Read(engine::ByteStreamReader& reader) {
    SetLeaderReliableMessage message;
    message.rawSequence = reader.ReadUShort();
    reader.ReadFixedString(message.leaderUserId);
    return message;
}

void SetLeaderReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteFixedString(leaderUserId);
}

JoinLobbyReliableMessage JoinLobbyReliableMessage::Read(engine::ByteStreamReader& reader) {
    JoinLobbyReliableMessage message;
    message.rawSequence = reader.ReadUShort();
    // The wire order is mode, leader, start duration, which differs from the order of the struct's
    // fields. Reordering these reads requires the same change in Write.
    message.gameMode = static_cast<GameMode>(reader.ReadByte());
    reader.ReadFixedString(message.leaderUserId);
    message.autoStartDuration = reader.ReadUInt();
    return message;
}

void JoinLobbyReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    // One byte is sent, so GameMode values have to stay within 0 to 255 to survive the trip.
    writer.WriteByte(static_cast<uint8_t>(gameMode));
    writer.WriteFixedString(leaderUserId);
    writer.WriteUInt(autoStartDuration);
}

ReadyLobbyReliableMessage ReadyLobbyReliableMessage::Read(engine::ByteStreamReader& reader) {
    ReadyLobbyReliableMessage message;
    message.rawSequence = reader.ReadUShort();
    return message;
}

// Writes the two bytes that size() reports, so a field added here has to be counted there too.
void ReadyLobbyReliableMessage::Write(engine::ByteStreamWriter& writer) const { writer.WriteUShort(rawSequence); }

InviteLobbyReliableMessage InviteLobbyReliableMessage::Read(engine::ByteStreamReader& reader) {
    InviteLobbyReliableMessage message;
    message.rawSequence = reader.ReadUShort();
    reader.ReadFixedString(message.userId);
    return message;
}

void InviteLobbyReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteFixedString(userId);
}

}  // namespace brenmoor

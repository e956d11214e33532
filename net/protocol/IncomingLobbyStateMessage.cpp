/*
 * Gives a lobby packet its lists, rebases its clock and writes it in the server's layout. The
 * header takes 14 bytes and the reliable groups follow, so a message without lists is 15 bytes
 * long.
 */
#include "net/protocol/IncomingLobbyStateMessage.h"

#include "engine/io/ByteStreamWriter.h"

namespace brenmoor {

IncomingLobbyStateMessage IncomingLobbyStateMessage::Create(engine::Allocator allocator) {
    IncomingLobbyStateMessage message;
    message.reliableMessages = IncomingLobbyReliableMessageCollection::Create(allocator);
    return message;
}

// Comparing first keeps the unsigned subtraction from wrapping. With origin 60000, serverTime
// 61500 gives time 1.5 and sendTime 61450 becomes 1450.
void IncomingLobbyStateMessage::CorrectTime(uint32_t serverTimeOrigin) {
    if (serverTime >= serverTimeOrigin) {
        time = static_cast<float>(serverTime - serverTimeOrigin) / 1000.0f;
        sendTime = sendTime - serverTimeOrigin;
    } else {
        sendTime = 0;
    }
}

void* IncomingLobbyStateMessage::GetMessageList(const std::type_info& type) {
    return reliableMessages.IsCreated() ? reliableMessages.Get(type) : nullptr;
}

void IncomingLobbyStateMessage::Write(engine::ByteStreamWriter& writer, uint8_t delay) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUShort(ack);
    writer.WriteUInt(ackBits);
    writer.WriteByte(sleep);
    writer.WriteUInt(sendTime);
    writer.WriteByte(delay);
    if (reliableMessages.IsCreated())
        reliableMessages.Write(writer);
    else
        writer.WriteByte(0);
}

}  // namespace brenmoor

/*
 * Creates, rebases and serialises one messenger packet, whose only payload after the header is the
 * reliable groups. The delay comes from the caller of Write and is not stored in the message.
 */
#include "net/protocol/IncomingMessengerStateMessage.h"

#include "engine/io/ByteStreamWriter.h"

namespace brenmoor {

IncomingMessengerStateMessage IncomingMessengerStateMessage::Create(engine::Allocator allocator) {
    IncomingMessengerStateMessage message;
    message.reliableMessages = IncomingMessengerReliableMessageCollection::Create(allocator);
    return message;
}

void IncomingMessengerStateMessage::CorrectTime(uint32_t serverTimeOrigin) {
    if (serverTime >= serverTimeOrigin) {
        // The subtraction is done in whole milliseconds before the conversion, since a float
        // cannot hold every large 32-bit clock value exactly.
        time = static_cast<float>(serverTime - serverTimeOrigin) / 1000.0f;
        sendTime = sendTime - serverTimeOrigin;
    } else {
        sendTime = 0;
    }
}

// Null has two causes: the lists were never created, or the type is not one of the channel's two
// records.
void* IncomingMessengerStateMessage::GetMessageList(const std::type_info& type) {
    return reliableMessages.IsCreated() ? reliableMessages.Get(type) : nullptr;
}

void IncomingMessengerStateMessage::Write(engine::ByteStreamWriter& writer, uint8_t delay) const {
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

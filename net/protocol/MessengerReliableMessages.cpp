/*
 * Converts the messenger's reliable records to and from their wire bytes. Each Write puts the
 * fields out in the order in which its Read takes them, starting with rawSequence. Nothing written
 * here names a field, so the two must change together. The chat record also limits its text when
 * built from a topic and a text, so that it fits a packet's reliable budget.
 */
#include "net/protocol/MessengerReliableMessages.h"

#include <algorithm>

#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"

namespace brenmoor {

AddMessengerMessageReliableMessage AddMessengerMessageReliableMessage::Read(engine::ByteStreamReader& reader) {
    AddMessengerMessageReliableMessage message;
    message.rawSequence = reader.ReadUShort();
    // This is the wire order, not the declaration order: the payload precedes both ids, and the
    // lifetime, declared second, comes last.
    reader.ReadFixedString(message.jsonPayload);
    reader.ReadFixedString(message.messageId);
    reader.ReadFixedString(message.senderUserId);
    message.expirationDuration = reader.ReadUInt();
    return message;
}

void AddMessengerMessageReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteFixedString(jsonPayload);
    writer.WriteFixedString(messageId);
    writer.WriteFixedString(senderUserId);
    writer.WriteUInt(expirationDuration);
}

RemoveMessengerMessageReliableMessage RemoveMessengerMessageReliableMessage::Read(engine::ByteStreamReader& reader) {
    RemoveMessengerMessageReliableMessage message;
    message.rawSequence = reader.ReadUShort();
    reader.ReadFixedString(message.messageId);
    return message;
}

void RemoveMessengerMessageReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteFixedString(messageId);
}

SubscribeUserToTopicReliableMessage SubscribeUserToTopicReliableMessage::Read(engine::ByteStreamReader& reader) {
    SubscribeUserToTopicReliableMessage message;
    message.rawSequence = reader.ReadUShort();
    // time precedes topic on the wire, although the struct declares it after topic.
    message.time = reader.ReadUInt();
    reader.ReadFixedString(message.topic);
    return message;
}

void SubscribeUserToTopicReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteUInt(time);
    writer.WriteFixedString(topic);
}

UnsubscribeUserFromReliableMessage UnsubscribeUserFromReliableMessage::Read(engine::ByteStreamReader& reader) {
    UnsubscribeUserFromReliableMessage message;
    message.rawSequence = reader.ReadUShort();
    reader.ReadFixedString(message.topic);
    return message;
}

void UnsubscribeUserFromReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteFixedString(topic);
}

SendChatReliableMessage::SendChatReliableMessage(std::string_view topic_, std::string_view text_) : topic(topic_) {
    // The room is worked out from the topic as stored, which is why topic is set before the text
    // is looked at.
    int room = MaxTextByteCount(topic.View());
    if (static_cast<int>(text_.size()) > room) {
        // text_[count] is the first byte to be dropped. With a room of 10 and a three-byte
        // character at bytes 9 to 11, byte 10 is a continuation byte, so count falls to 9 and the
        // character is dropped whole.
        std::size_t count = static_cast<std::size_t>(room);
        // Back off over continuation bytes so no character is split.
        while (count > 0 && (static_cast<unsigned char>(text_[count]) & 0xC0) == 0x80) --count;
        text_ = text_.substr(0, count);
    }
    text = text_;
}

int SendChatReliableMessage::MaxTextByteCount(std::string_view topic_) {
    int topicBytes = std::min(static_cast<int>(topic_.size()), engine::FixedString64Bytes::Capacity);
    // The 2 is rawSequence, as in size(). A 20-byte topic leaves MaxReliableMessagesByteCount - 22
    // bytes, unless the text's own capacity is smaller.
    return std::min(engine::FixedString4096Bytes::Capacity, MaxReliableMessagesByteCount - 2 - topicBytes);
}

SendChatReliableMessage SendChatReliableMessage::Read(engine::ByteStreamReader& reader) {
    SendChatReliableMessage message;
    message.rawSequence = reader.ReadUShort();
    reader.ReadFixedString(message.topic);
    reader.ReadFixedString(message.text);
    return message;
}

void SendChatReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteFixedString(topic);
    writer.WriteFixedString(text);
}

SetUpdateModeReliableMessage SetUpdateModeReliableMessage::Read(engine::ByteStreamReader& reader) {
    SetUpdateModeReliableMessage message;
    message.rawSequence = reader.ReadUShort();
    // The byte is the enumerator's number, 0 for Low and 1 for High, so renumbering the enum
    // changes the wire.
    message.mode = static_cast<ClientUpdateMode>(reader.ReadByte());
    return message;
}

void SetUpdateModeReliableMessage::Write(engine::ByteStreamWriter& writer) const {
    writer.WriteUShort(rawSequence);
    writer.WriteByte(static_cast<uint8_t>(mode));
}

}  // namespace brenmoor

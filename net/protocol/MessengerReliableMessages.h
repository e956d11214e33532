#pragma once
// The reliable records of the messenger channel. Server-to-client: a message delivered (its
// JSON payload, id, sender and lifetime) and a message withdrawn. Client-to-server: topic
// subscriptions, chat lines and the update mode. Every body on the wire starts with
// rawSequence; size() is what a record counts against the reliable budget of a packet.
#include <concepts>
#include <cstdint>
#include <string_view>

#include "engine/native/FixedString.h"
#include "net/protocol/IReliableMessage.h"
#include "net/protocol/ReliableMessageCode.h"

namespace brenmoor {

namespace engine {
class ByteStreamReader;
class ByteStreamWriter;
}  // namespace engine

// The server-to-client messenger records: each names its message by id.
template <typename T>
concept IMessageReliableMessage = requires(const T& message) {
    { message.messageId } -> std::convertible_to<engine::FixedString64Bytes>;
};

#define BRENMOOR_MESSENGER_RECORD(Name, Code)                              \
    static constexpr ReliableMessageCode CODE = ReliableMessageCode::Code; \
    ReliableMessageCode GetCode() const { return CODE; }                   \
    static Name Read(engine::ByteStreamReader& reader);                    \
    void Write(engine::ByteStreamWriter& writer) const;

// A message for the player. The first 8 characters of its id are the hexadecimal Unix seconds
// at which it was created.
struct AddMessengerMessageReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    uint32_t expirationDuration = 0;  // lifetime, milliseconds
    engine::FixedString64Bytes messageId;
    engine::FixedString64Bytes senderUserId;
    engine::FixedString512Bytes jsonPayload;
    BRENMOOR_MESSENGER_RECORD(AddMessengerMessageReliableMessage, AddMessengerMessage)
};

// A message withdrawn.
struct RemoveMessengerMessageReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    engine::FixedString64Bytes messageId;
    BRENMOOR_MESSENGER_RECORD(RemoveMessengerMessageReliableMessage, RemoveMessengerMessage)
};

// Subscribes to a topic (a user's presence, the guild's chat). For the guild chat, time is the
// low 32 bits of the last chat message's Unix milliseconds, 1 when none was received yet.
struct SubscribeUserToTopicReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    engine::FixedString64Bytes topic;
    uint32_t time = 0;
    int32_t size() const { return 6 + topic.Length(); }
    BRENMOOR_MESSENGER_RECORD(SubscribeUserToTopicReliableMessage, SubscribeUser)
};

struct UnsubscribeUserFromReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    engine::FixedString64Bytes topic;
    int32_t size() const { return 2 + topic.Length(); }
    BRENMOOR_MESSENGER_RECORD(UnsubscribeUserFromReliableMessage, UnsubscribeUser)
};

// A chat line to a topic.
struct SendChatReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    engine::FixedString64Bytes topic;
    engine::FixedString4096Bytes text;

    SendChatReliableMessage() = default;
    // The text is cut, at a character boundary, to what one packet's reliable budget leaves
    // beside the topic: a longer line could never be sent.
    SendChatReliableMessage(std::string_view topic, std::string_view text);
    // The text bytes a line to this topic may hold.
    static int MaxTextByteCount(std::string_view topic);

    int32_t size() const { return 2 + topic.Length() + text.Length(); }
    BRENMOOR_MESSENGER_RECORD(SendChatReliableMessage, SendChatMessage)
};

enum class ClientUpdateMode : uint8_t { Low = 0, High = 1 };

struct SetUpdateModeReliableMessage : IReliableMessage {
    uint16_t rawSequence = 0;
    ClientUpdateMode mode = ClientUpdateMode::Low;
    int32_t size() const { return 3; }
    BRENMOOR_MESSENGER_RECORD(SetUpdateModeReliableMessage, SetUpdateMode)
};

#undef BRENMOOR_MESSENGER_RECORD

}  // namespace brenmoor

#pragma once
// The guild chat: the members' text lines that the messenger delivers on the guild's topic and
// the notice lines the guild code adds. Repeats are dropped, texts are masked by the word
// filter, at most MAX_MESSAGE_COUNT lines are kept (the oldest go first), and the local user's
// lines go out through the messenger. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "data/saves/JsonValue.h"
#include "engine/Event.h"
#include "net/protocol/Callback.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/SimpleEntitiesGameplayEventCollection.h"
#include "social/ChatMessageType.h"

namespace brenmoor {

class ChatMessagePayload;
class IMessenger;
class ProfanityFilterDescription;

// One line of the guild chat.
class IChatMessage {
public:
    virtual ~IChatMessage() = default;
    virtual const std::string& messageId() const = 0;
    virtual DateTime messageTime() const = 0;
    virtual const std::string& senderUserId() const = 0;
    virtual ChatMessageType type() const = 0;

    // 0 for the same message id; otherwise by messageTime, earlier first (equal times are equal).
    int CompareTo(const IChatMessage& other) const;
};

class IGuildNotificationChatMessage : public virtual IChatMessage {
public:
    using Context = std::map<std::string, JsonValue>;
    virtual const std::optional<Context>& context() const = 0;
};

// A member's line; content is the text after the word filter.
class TextChatMessage final : public virtual IChatMessage {
public:
    TextChatMessage(std::string messageId, DateTime messageTime, std::string senderUserId, std::string content)
        : messageId_(std::move(messageId)),
          messageTime_(messageTime),
          senderUserId_(std::move(senderUserId)),
          content_(std::move(content)) {}

    const std::string& messageId() const override { return messageId_; }
    DateTime messageTime() const override { return messageTime_; }
    const std::string& senderUserId() const override { return senderUserId_; }
    ChatMessageType type() const override { return ChatMessageType::ChatMessage; }
    const std::string& content() const { return content_; }

private:
    std::string messageId_;
    DateTime messageTime_;
    std::string senderUserId_;
    std::string content_;
};

// A notice of a member's change (joined, left, removed, promoted, demoted).
class GuildNotificationChatMessage final : public IGuildNotificationChatMessage {
public:
    GuildNotificationChatMessage(std::string messageId, DateTime messageTime, std::string senderUserId,
                                 ChatMessageType type, std::optional<Context> context = std::nullopt)
        : messageId_(std::move(messageId)),
          messageTime_(messageTime),
          senderUserId_(std::move(senderUserId)),
          type_(type),
          context_(std::move(context)) {}

    const std::string& messageId() const override { return messageId_; }
    DateTime messageTime() const override { return messageTime_; }
    const std::string& senderUserId() const override { return senderUserId_; }
    ChatMessageType type() const override { return type_; }
    const std::optional<Context>& context() const override { return context_; }

private:
    std::string messageId_;
    DateTime messageTime_;
    std::string senderUserId_;
    ChatMessageType type_;
    std::optional<Context> context_;
};

class IChatManager {
public:
    using MessagePtr = std::shared_ptr<const IChatMessage>;
    virtual ~IChatManager() = default;

    engine::Event<> ConnectedEvent;
    engine::Event<> DisconnectedEvent;
    engine::Event<const MessagePtr&> ChatMessageReceivedEvent;
    // A line was trimmed away or withdrawn (its message id).
    engine::Event<const std::string&> ChatMessageRemovedEvent;

    virtual bool isConnected() const = 0;
    virtual const std::vector<MessagePtr>& chatMessages() const = 0;
    virtual const std::optional<DateTime>& lastReceivedMessageTime() const = 0;
    // False, with nothing sent, when the topic or the text does not fit the chat record whole,
    // or the record would not fit one packet (a cut line would not be what the player wrote,
    // and a record too large for a packet never leaves).
    virtual bool SendMessage(std::string_view topic, std::string_view text) = 0;
    virtual void AddMessage(MessagePtr chatMessage) = 0;
    virtual void Destroy() = 0;
    virtual void Reset() = 0;
};

class ChatManager final : public IChatManager {
public:
    static constexpr int MAX_MESSAGE_COUNT = 100;
    // The longest topic and text (UTF-8 bytes) a chat record holds.
    static constexpr int MAX_TOPIC_BYTE_COUNT = engine::FixedString64Bytes::Capacity;
    static constexpr int MAX_TEXT_BYTE_COUNT = engine::FixedString4096Bytes::Capacity;

    // The word filter is the description database's, when one is loaded. Without a messenger
    // nothing arrives and nothing is sent.
    explicit ChatManager(IMessenger* messenger);
    // Whether a line to the topic goes out whole in one chat record.
    static bool FitsOneMessage(std::string_view topic, std::string_view text);
    ~ChatManager() override;
    ChatManager(const ChatManager&) = delete;
    ChatManager& operator=(const ChatManager&) = delete;

    bool isConnected() const override;
    const std::vector<MessagePtr>& chatMessages() const override { return chatMessages_; }
    const std::optional<DateTime>& lastReceivedMessageTime() const override { return lastReceivedMessageTime_; }
    bool SendMessage(std::string_view topic, std::string_view text) override;
    void AddMessage(MessagePtr chatMessage) override;
    void Destroy() override;
    void Reset() override;

    // Asks the server for the update mode, then ticks the messenger `rate` times a second.
    void SetTickrate(int rate, ClientUpdateMode updateMode);

    const ProfanityFilterDescription* profanityFilterDescription() const { return profanityFilterDescription_; }
    void profanityFilterDescription(const ProfanityFilterDescription* filter) { profanityFilterDescription_ = filter; }

    // The messenger's handlers (public for the tests and fuzzing that play the messenger).
    void OnChatMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                       const ChatMessagePayload& payload);
    void OnRemoveMessage(const RemoveMessengerMessageReliableMessage& message, std::int32_t sequence);

private:
    void Trim();
    void Unhook();

    IMessenger* messenger_;
    SimpleEntitiesGameplayEventCollection<std::string> messageSequences_;
    CrossConnectionEventCollection<std::string> messengerEventCollection_{messageSequences_};
    const ProfanityFilterDescription* profanityFilterDescription_ = nullptr;
    std::vector<MessagePtr> chatMessages_;
    std::optional<DateTime> lastReceivedMessageTime_;

    Callback<const AddMessengerMessageReliableMessage&, int, const ChatMessagePayload&> chatListener_;
    engine::HandlerId removeId_ = 0;
    engine::HandlerId connectedId_ = 0;
    engine::HandlerId disconnectedId_ = 0;
    engine::HandlerId reconnectingId_ = 0;
    bool listening_ = false;

    ManagerJournal::Entry journal_{"ChatManager"};
};

}  // namespace brenmoor

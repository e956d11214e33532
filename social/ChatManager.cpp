/*
 * Keeps a bounded list of chat lines, fed by the messenger's payload and removal events and by
 * direct AddMessage calls. An incoming event is first registered by message id and sequence, then
 * changes the list, and then reaches listeners through the public events. Outgoing lines go
 * straight to the messenger and do not touch the list. The messenger is held as a raw pointer and
 * must outlive the hooks, which end with Destroy or the destructor, whichever comes first.
 */
#include "social/ChatManager.h"

#include <algorithm>
#include <utility>

#include "core/time/TimeUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/ProfanityFilterDescription.h"
#include "net/protocol/IReliableMessage.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/realtime/IMessenger.h"

namespace brenmoor {

// A result of 0 does not prove that two lines are the same: different ids with equal times also
// give 0. Trim's stable sort then leaves such lines in the order they arrived.
int IChatMessage::CompareTo(const IChatMessage& other) const {
    if (messageId() == other.messageId()) return 0;
    const DateTime mine = messageTime();
    const DateTime theirs = other.messageTime();
    if (mine < theirs) return -1;
    if (theirs < mine) return 1;
    return 0;
}

ChatManager::ChatManager(IMessenger* messenger) : messenger_(messenger) {
    if (messenger_ != nullptr) {
        chatListener_ = decltype(chatListener_)::Bind(this, &ChatManager::OnChatMessage);
        messenger_->GetPayloadReceivedEvent().AddEventListener<ChatMessagePayload>(chatListener_);
        removeId_ = messenger_->AddRemoveMessageReceivedListener(
            [this](const RemoveMessengerMessageReliableMessage& message, std::int32_t sequence) {
                OnRemoveMessage(message, sequence);
            });
        connectedId_ = messenger_->AddConnectedListener([this] { ConnectedEvent.Invoke(); });
        disconnectedId_ = messenger_->AddDisconnectedListener([this] { DisconnectedEvent.Invoke(); });
        // A reconnect opens a new generation in the collection that judges repeats, so the two
        // message handlers need no reconnect logic of their own.
        reconnectingId_ = messenger_->AddReconnectingListener([this] { messengerEventCollection_.IncreaseGeneration(); });
        listening_ = true;
    }
    // Without a description database the filter stays null, and OnChatMessage then keeps texts as
    // they came.
    if (DescriptionDatabase::HasInstance())
        profanityFilterDescription_ = DescriptionDatabase::instance().FindDescription<ProfanityFilterDescription>();
}

ChatManager::~ChatManager() { Unhook(); }

bool ChatManager::isConnected() const { return messenger_ != nullptr && messenger_->IsMessengerConnected(); }

void ChatManager::OnChatMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                                const ChatMessagePayload& payload) {
    std::string messageId = message.messageId.ToString();
    // The line's time is read from its id; an id that carries none names no line we can place.
    const std::optional<DateTime> messageTime = TimeUtils::FromMessageId(messageId);
    if (!messageTime) return;
    // Registered only after the time was read, so an id without a time leaves no trace in the
    // collection.
    if (!messengerEventCollection_.TryRegisterEvent(messageId, sequence)) return;
    // A payload without text still becomes a line, with empty content.
    const std::string text = payload.text.value_or(std::string());
    std::string content =
        profanityFilterDescription_ != nullptr ? profanityFilterDescription_->Filter(text) : text;
    AddMessage(std::make_shared<TextChatMessage>(std::move(messageId), *messageTime, message.senderUserId.ToString(),
                                                 std::move(content)));
}

void ChatManager::OnRemoveMessage(const RemoveMessengerMessageReliableMessage& message, std::int32_t sequence) {
    const std::string messageId = message.messageId.ToString();
    // Removals share the collection and the key with OnChatMessage, so the sequences of a line's
    // arrival and of its withdrawal are judged together.
    if (!messengerEventCollection_.TryRegisterEvent(messageId, sequence)) return;
    auto held = std::find_if(chatMessages_.begin(), chatMessages_.end(),
                             [&](const MessagePtr& line) { return line->messageId() == messageId; });
    if (held != chatMessages_.end()) chatMessages_.erase(held);
    // Raised even when the line was not held, for example because Trim had already dropped it, so
    // listeners must accept ids they no longer know.
    ChatMessageRemovedEvent.Invoke(messageId);
}

void ChatManager::AddMessage(MessagePtr chatMessage) {
    if (!chatMessage) return;
    for (const MessagePtr& line : chatMessages_)
        if (line->messageId() == chatMessage->messageId()) return;
    // Follows the order of adding: it is the time of the line added last, whatever the times of
    // the others.
    lastReceivedMessageTime_ = chatMessage->messageTime();
    chatMessages_.push_back(chatMessage);
    // Trimming comes before the event, so listeners that read chatMessages() on a new line find at
    // most MAX_MESSAGE_COUNT entries.
    Trim();
    ChatMessageReceivedEvent.Invoke(chatMessage);
}

void ChatManager::Trim() {
    if (static_cast<int>(chatMessages_.size()) <= MAX_MESSAGE_COUNT) return;
    const auto older = [](const MessagePtr& a, const MessagePtr& b) { return a->CompareTo(*b) < 0; };
    // Once trimmed the list stays in order while lines arrive newest last: checking costs one
    // pass, sorting again on every line cost the chat most of its time.
    if (!std::is_sorted(chatMessages_.begin(), chatMessages_.end(), older))
        std::stable_sort(chatMessages_.begin(), chatMessages_.end(), older);
    // With 101 lines the excess is 1, and after the sort the first entry is the oldest.
    const std::size_t excess = chatMessages_.size() - static_cast<std::size_t>(MAX_MESSAGE_COUNT);
    // The dropped lines are copied out first, so the events below fire once the list is final, and
    // a listener that changes the list does not disturb the loop.
    std::vector<MessagePtr> removed(chatMessages_.begin(), chatMessages_.begin() + static_cast<std::ptrdiff_t>(excess));
    chatMessages_.erase(chatMessages_.begin(), chatMessages_.begin() + static_cast<std::ptrdiff_t>(excess));
    for (const MessagePtr& line : removed) ChatMessageRemovedEvent.Invoke(line->messageId());
}

// Sizes are UTF-8 bytes, not characters: "é" counts as 2. The text's limit is asked for per topic,
// as both share one packet.
bool ChatManager::FitsOneMessage(std::string_view topic, std::string_view text) {
    // The reliable budget of one packet bounds the text below its field's own capacity.
    return static_cast<int>(topic.size()) <= MAX_TOPIC_BYTE_COUNT &&
           static_cast<int>(text.size()) <= SendChatReliableMessage::MaxTextByteCount(topic);
}

bool ChatManager::SendMessage(std::string_view topic, std::string_view text) {
    if (messenger_ == nullptr) return false;
    if (!FitsOneMessage(topic, text)) return false;
    SendChatReliableMessage record;
    // Both fit whole, so nothing is cut.
    record.topic.TryCopyFrom(topic);
    record.text.TryCopyFrom(text);
    // True means the record was handed to the messenger, not that it was delivered.
    messenger_->Send(std::make_shared<OutgoingReliableMessage<SendChatReliableMessage>>(record));
    return true;
}

void ChatManager::SetTickrate(int rate, ClientUpdateMode updateMode) {
    if (messenger_ == nullptr) return;
    SetUpdateModeReliableMessage record;
    record.mode = updateMode;
    messenger_->Send(std::make_shared<OutgoingReliableMessage<SetUpdateModeReliableMessage>>(record));
    messenger_->SetMessengerTickrate(rate);
}

// Clears silently: no ChatMessageRemovedEvent is raised, and the ids already registered in the
// event collection stay there.
void ChatManager::Reset() {
    chatMessages_.clear();
    lastReceivedMessageTime_.reset();
}

void ChatManager::Destroy() {
    journal_.Destroyed();
    Unhook();
}

void ChatManager::Unhook() {
    // The flag lets the destructor call this again after Destroy without removing the listeners
    // twice.
    if (!listening_ || messenger_ == nullptr) return;
    listening_ = false;
    messenger_->GetPayloadReceivedEvent().RemoveEventListener<ChatMessagePayload>(chatListener_);
    messenger_->RemoveRemoveMessageReceivedListener(removeId_);
    messenger_->RemoveConnectedListener(connectedId_);
    messenger_->RemoveDisconnectedListener(disconnectedId_);
    messenger_->RemoveReconnectingListener(reconnectingId_);
}

}  // namespace brenmoor

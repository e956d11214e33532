/*
 * Turns the messenger's guild membership payloads into notices in the chat. The constructor binds
 * a listener for each payload type; the handlers choose sender, type and context and pass them to
 * TryAddNotice, which checks the id's time, the registration and the guild before the chat gets
 * anything. Destroy and the destructor both go through Unhook, which undoes the constructor's
 * subscriptions.
 */
#include "social/GuildChatManager.h"

#include <memory>
#include <utility>

#include "core/time/TimeUtils.h"
#include "net/realtime/IMessenger.h"
#include "social/guilds/library/GuildManager.h"

namespace brenmoor {

namespace {

// An absent text becomes JSON null rather than an empty string, so a reader can tell the two
// apart.
JsonValue OptionalText(const std::optional<std::string>& text) {
    return text ? JsonValue(*text) : JsonValue(nullptr);
}

// The role is stored as its enum number, so whoever reads the context depends on the numbering of
// Role.
IGuildNotificationChatMessage::Context RoleContext(const std::optional<std::string>& userId, Role role) {
    IGuildNotificationChatMessage::Context context;
    context.emplace("userId", OptionalText(userId));
    context.emplace("newRole", JsonValue(static_cast<int>(role)));
    return context;
}

}  // namespace

GuildChatManager::GuildChatManager(IChatManager* chatManager, guilds::IGuildManager* guildManager,
                                   IMessenger* messenger)
    : chatManager_(chatManager), guildManager_(guildManager), messenger_(messenger) {
    if (guildManager_ != nullptr)
        leftGuild_ = guildManager_->leftGuildEvent().Subscribe([this](const guilds::IGuild&) {
            if (chatManager_ != nullptr) chatManager_->Reset();
        });
    if (messenger_ != nullptr) {
        Listen(joinListener_, &GuildChatManager::OnJoin);
        Listen(acceptListener_, &GuildChatManager::OnAcceptApplication);
        Listen(leaveListener_, &GuildChatManager::OnLeave);
        Listen(removeListener_, &GuildChatManager::OnRemove);
        Listen(demoteListener_, &GuildChatManager::OnDemote);
        Listen(promoteListener_, &GuildChatManager::OnPromote);
        // Registration counts within one connection, so a reconnect has to start a new generation.
        reconnectingId_ = messenger_->AddReconnectingListener([this] { messengerEventCollection_.IncreaseGeneration(); });
        listening_ = true;
    }
}

GuildChatManager::~GuildChatManager() { Unhook(); }

template <class P>
void GuildChatManager::Listen(Listener<P>& listener, void (GuildChatManager::*handler)(const Message&, int, const P&)) {
    // The bound callback is kept in the member because Unlisten must hand the same listener back
    // to remove it.
    listener = Listener<P>::Bind(this, handler);
    messenger_->GetPayloadReceivedEvent().AddEventListener<P>(listener);
}

template <class P>
void GuildChatManager::Unlisten(Listener<P>& listener) {
    messenger_->GetPayloadReceivedEvent().RemoveEventListener<P>(listener);
}

void GuildChatManager::TryAddNotice(const Message& message, int sequence, std::string senderUserId,
                                    ChatMessageType type,
                                    std::optional<IGuildNotificationChatMessage::Context> context) {
    std::string messageId = message.messageId.ToString();
    // A notice is placed in the chat by the time in its id; an id without one is no backend message.
    const std::optional<DateTime> messageTime = TimeUtils::FromMessageId(messageId);
    if (!messageTime) return;
    // Registration comes before the guild check, so a message that arrives outside a guild is
    // still recorded, though it adds no notice. It also has to read messageId before the move
    // below.
    if (!messengerEventCollection_.TryRegisterEvent(messageId, sequence)) return;
    if (chatManager_ == nullptr || guildManager_ == nullptr || guildManager_->guild() == nullptr) return;
    chatManager_->AddMessage(std::make_shared<GuildNotificationChatMessage>(
        std::move(messageId), *messageTime, std::move(senderUserId), type, std::move(context)));
}

void GuildChatManager::OnJoin(const Message& m, int s, const JoinGuildMessagePayload&) {
    TryAddNotice(m, s, m.senderUserId.ToString(), ChatMessageType::GuildJoin, std::nullopt);
}

// The sender of this notice is the applicant from the payload, not the message's own sender; an
// absent id gives an empty sender.
void GuildChatManager::OnAcceptApplication(const Message& m, int s, const AcceptGuildApplicationMessagePayload& p) {
    // The chat reads as the accepted applicant having joined.
    TryAddNotice(m, s, p.userId.value_or(std::string()), ChatMessageType::GuildJoin, std::nullopt);
}

void GuildChatManager::OnLeave(const Message& m, int s, const LeaveGuildMessagePayload&) {
    TryAddNotice(m, s, m.senderUserId.ToString(), ChatMessageType::GuildLeft, std::nullopt);
}

// Two people are involved: the message's sender stays the notice's sender, and the removed
// member's id travels in the context.
void GuildChatManager::OnRemove(const Message& m, int s, const RemoveGuildUserMessagePayload& p) {
    IGuildNotificationChatMessage::Context context;
    context.emplace("userId", OptionalText(p.GetUserId()));
    TryAddNotice(m, s, m.senderUserId.ToString(), ChatMessageType::GuildKick, std::move(context));
}

void GuildChatManager::OnDemote(const Message& m, int s, const DemoteGuildUserMessagePayload& p) {
    TryAddNotice(m, s, m.senderUserId.ToString(), ChatMessageType::GuildMemberDemoted,
                 RoleContext(p.GetUserId(), p.GetRole()));
}

void GuildChatManager::OnPromote(const Message& m, int s, const PromoteGuildUserMessagePayload& p) {
    TryAddNotice(m, s, m.senderUserId.ToString(), ChatMessageType::GuildMemberPromoted,
                 RoleContext(p.GetUserId(), p.GetRole()));
}

void GuildChatManager::Destroy() {
    journal_.Destroyed();
    Unhook();
}

void GuildChatManager::Unhook() {
    // This subscription does not depend on the messenger, so it is dropped before the early return
    // for a null one.
    leftGuild_.Unsubscribe();
    if (!listening_ || messenger_ == nullptr) return;
    // Clearing the flag makes a later pass, such as the destructor after Destroy, return before it
    // removes the messenger's listeners again.
    listening_ = false;
    Unlisten(joinListener_);
    Unlisten(acceptListener_);
    Unlisten(leaveListener_);
    Unlisten(removeListener_);
    Unlisten(demoteListener_);
    Unlisten(promoteListener_);
    messenger_->RemoveReconnectingListener(reconnectingId_);
}

}  // namespace brenmoor

#pragma once
// The guild chat's notice lines: the messenger's membership messages (joined, left, removed,
// promoted, demoted, an application accepted) become notices in the chat while the player is in
// a guild, once per message within a connection; leaving the guild empties the chat. Main
// thread only.
#include <optional>
#include <string>

#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "net/protocol/Callback.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/SimpleEntitiesGameplayEventCollection.h"
#include "social/ChatManager.h"

namespace brenmoor {

class IMessenger;

namespace guilds {
class IGuildManager;
}

// What the guild chat panel asks for; it has no members of its own.
class IGuildChatManager {
public:
    virtual ~IGuildChatManager() = default;
};

class GuildChatManager final : public IGuildChatManager {
public:
    // Any collaborator may be null: without a messenger nothing arrives, without a chat or a
    // guild manager nothing is added.
    GuildChatManager(IChatManager* chatManager, guilds::IGuildManager* guildManager, IMessenger* messenger);
    ~GuildChatManager() override;
    GuildChatManager(const GuildChatManager&) = delete;
    GuildChatManager& operator=(const GuildChatManager&) = delete;

    void Destroy();

    // The messenger's handlers (public for the tests and fuzzing that play the messenger).
    using Message = AddMessengerMessageReliableMessage;
    void OnJoin(const Message& message, int sequence, const JoinGuildMessagePayload& payload);
    void OnAcceptApplication(const Message& message, int sequence, const AcceptGuildApplicationMessagePayload& payload);
    void OnLeave(const Message& message, int sequence, const LeaveGuildMessagePayload& payload);
    void OnRemove(const Message& message, int sequence, const RemoveGuildUserMessagePayload& payload);
    void OnDemote(const Message& message, int sequence, const DemoteGuildUserMessagePayload& payload);
    void OnPromote(const Message& message, int sequence, const PromoteGuildUserMessagePayload& payload);

private:
    template <class P>
    using Listener = Callback<const Message&, int, const P&>;
    template <class P>
    void Listen(Listener<P>& listener, void (GuildChatManager::*handler)(const Message&, int, const P&));
    template <class P>
    void Unlisten(Listener<P>& listener);

    // Registers the message and adds its notice while in a guild.
    void TryAddNotice(const Message& message, int sequence, std::string senderUserId, ChatMessageType type,
                      std::optional<IGuildNotificationChatMessage::Context> context);
    void Unhook();

    IChatManager* chatManager_;
    guilds::IGuildManager* guildManager_;
    IMessenger* messenger_;
    SimpleEntitiesGameplayEventCollection<std::string> messageSequences_;
    CrossConnectionEventCollection<std::string> messengerEventCollection_{messageSequences_};

    Listener<JoinGuildMessagePayload> joinListener_;
    Listener<AcceptGuildApplicationMessagePayload> acceptListener_;
    Listener<LeaveGuildMessagePayload> leaveListener_;
    Listener<RemoveGuildUserMessagePayload> removeListener_;
    Listener<DemoteGuildUserMessagePayload> demoteListener_;
    Listener<PromoteGuildUserMessagePayload> promoteListener_;
    engine::HandlerId reconnectingId_ = 0;
    bool listening_ = false;
    engine::Subscription leftGuild_;

    ManagerJournal::Entry journal_{"GuildChatManager"};
};

}  // namespace brenmoor

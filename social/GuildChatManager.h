#pragma once
// Placeholder of the guild-chat manager: it takes what the main controller hands it; its own behaviour comes with its
// subsystem.
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class ChatManager;
class GuildManager;
class Messenger;

class GuildChatManager {
public:
    GuildChatManager(ChatManager* chatManager, GuildManager* guildManager, Messenger* messenger)
        : chatManager_(chatManager), guildManager_(guildManager), messenger_(messenger) {}
    GuildChatManager(const GuildChatManager&) = delete;
    GuildChatManager& operator=(const GuildChatManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

private:
    ChatManager* chatManager_;
    GuildManager* guildManager_;
    Messenger* messenger_;

    ManagerJournal::Entry journal_{"GuildChatManager"};
};

}  // namespace brenmoor

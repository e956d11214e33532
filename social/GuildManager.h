#pragma once
// Placeholder of the guild manager: it takes what the main controller hands it and listens for the local user; its own
// behaviour comes with its subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class ChatManager;
class IGameDateTime;
class IGuildService;
class IGuildValidationService;
class Messenger;

class GuildManager {
public:
    GuildManager(IMainController& mainController, IGuildService* guildService,
                 IGuildValidationService* guildValidationService, Messenger* messenger, ChatManager* chatManager,
                 IGameDateTime* gameDateTime)
        : mainController_(&mainController),
          guildService_(guildService),
          guildValidationService_(guildValidationService),
          messenger_(messenger),
          chatManager_(chatManager),
          gameDateTime_(gameDateTime) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    GuildManager(const GuildManager&) = delete;
    GuildManager& operator=(const GuildManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    void TrimCache() {}
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    IGuildService* guildService_;
    IGuildValidationService* guildValidationService_;
    Messenger* messenger_;
    ChatManager* chatManager_;
    IGameDateTime* gameDateTime_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"GuildManager"};
};

}  // namespace brenmoor

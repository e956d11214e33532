#pragma once
// Placeholder of the guild-gift manager: it takes what the main controller hands it; its own behaviour comes with its
// subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class IGameDateTime;
class IGuildGiftService;
class Messenger;

class GuildGiftManager {
public:
    GuildGiftManager(IMainController& mainController, IGuildGiftService* guildGiftService, Messenger* messenger,
                     IGameDateTime* gameDateTime)
        : mainController_(&mainController),
          guildGiftService_(guildGiftService),
          messenger_(messenger),
          gameDateTime_(gameDateTime) {}
    GuildGiftManager(const GuildGiftManager&) = delete;
    GuildGiftManager& operator=(const GuildGiftManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

private:
    IMainController* mainController_;
    IGuildGiftService* guildGiftService_;
    Messenger* messenger_;
    IGameDateTime* gameDateTime_;

    ManagerJournal::Entry journal_{"GuildGiftManager"};
};

}  // namespace brenmoor

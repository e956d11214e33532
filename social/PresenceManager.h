#pragma once
// Placeholder of the presence manager: it takes what the main controller hands it and listens for the local user; its
// own behaviour comes with its subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class FriendsManager;
class GuildManager;
class IGuildPresenceService;
class IPresenceService;
class Messenger;

class PresenceManager {
public:
    PresenceManager(IMainController& mainController, FriendsManager* friendsManager, GuildManager* guildManager,
                    Messenger* messenger, IPresenceService* presenceService,
                    IGuildPresenceService* guildPresenceService)
        : mainController_(&mainController),
          friendsManager_(friendsManager),
          guildManager_(guildManager),
          messenger_(messenger),
          presenceService_(presenceService),
          guildPresenceService_(guildPresenceService) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    PresenceManager(const PresenceManager&) = delete;
    PresenceManager& operator=(const PresenceManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

    // Tracked users whose presence is not offline; UpdatedEvent follows every change.
    int onlineUserCount() const { return onlineUserCount_; }
    engine::Event<> UpdatedEvent;
    void SetOnlineUserCount(int count) {
        onlineUserCount_ = count;
        UpdatedEvent.Invoke();
    }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    int onlineUserCount_ = 0;
    IMainController* mainController_;
    FriendsManager* friendsManager_;
    GuildManager* guildManager_;
    Messenger* messenger_;
    IPresenceService* presenceService_;
    IGuildPresenceService* guildPresenceService_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"PresenceManager"};
};

}  // namespace brenmoor

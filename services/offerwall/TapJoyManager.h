#pragma once
// Placeholder of the offerwall manager: it takes what the main controller hands it and listens for the local user; its
// own behaviour comes with its subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class GameActionQueue;
class Messenger;

class TapJoyManager {
public:
    TapJoyManager(IMainController& mainController, GameActionQueue* gameActionQueue, Messenger* messenger)
        : mainController_(&mainController), gameActionQueue_(gameActionQueue), messenger_(messenger) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    TapJoyManager(const TapJoyManager&) = delete;
    TapJoyManager& operator=(const TapJoyManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    GameActionQueue* gameActionQueue_;
    Messenger* messenger_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"TapJoyManager"};
};

}  // namespace brenmoor

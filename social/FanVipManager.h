#pragma once
// Placeholder of the fan-VIP manager: it takes what the main controller hands it and listens for the local user; its
// own behaviour comes with its subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class IValidationService;
class Messenger;

class FanVipManager {
public:
    FanVipManager(IMainController& mainController, Messenger* messenger, IValidationService* validationService)
        : mainController_(&mainController), messenger_(messenger), validationService_(validationService) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    FanVipManager(const FanVipManager&) = delete;
    FanVipManager& operator=(const FanVipManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    Messenger* messenger_;
    IValidationService* validationService_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"FanVipManager"};
};

}  // namespace brenmoor

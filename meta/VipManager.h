#pragma once
// Placeholder of the VIP manager: it takes what the main controller hands it and listens for the local user; its own
// behaviour comes with its subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class GameActionQueue;
class ILocalization;
class IValidationService;
class Messenger;

class VipManager {
public:
    VipManager(IMainController& mainController, Messenger* messenger, IValidationService* validationService,
               GameActionQueue* gameActionQueue, ILocalization* localization)
        : mainController_(&mainController),
          messenger_(messenger),
          validationService_(validationService),
          gameActionQueue_(gameActionQueue),
          localization_(localization) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    VipManager(const VipManager&) = delete;
    // Whether the backend confirmed the player's VIP status; false until VIP status lands.
    bool isVipStatusConfirmed() const { return vipStatusConfirmed; }
    bool vipStatusConfirmed = false;
    VipManager& operator=(const VipManager&) = delete;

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
    GameActionQueue* gameActionQueue_;
    ILocalization* localization_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"VipManager"};
};

}  // namespace brenmoor

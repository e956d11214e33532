#pragma once
// Placeholder of the purchase manager: it takes what the main controller hands it and listens for the local user; its
// own behaviour comes with its subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class GameActionQueue;
class IValidationService;

class PurchaseManager {
public:
    PurchaseManager(IMainController& mainController, IValidationService* validationService,
                    GameActionQueue* gameActionQueue)
        : mainController_(&mainController), validationService_(validationService), gameActionQueue_(gameActionQueue) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    PurchaseManager(const PurchaseManager&) = delete;
    PurchaseManager& operator=(const PurchaseManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    IValidationService* validationService_;
    GameActionQueue* gameActionQueue_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"PurchaseManager"};
};

}  // namespace brenmoor

#pragma once
// Placeholder of the piggy-bank manager: it takes what the main controller hands it and listens for the local user; its
// own behaviour comes with its subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class PurchaseEventManager;
class PurchaseManager;

class PiggyBankManager {
public:
    PiggyBankManager(IMainController& mainController, PurchaseManager* purchaseManager,
                     PurchaseEventManager* purchaseEventManager)
        : mainController_(&mainController),
          purchaseManager_(purchaseManager),
          purchaseEventManager_(purchaseEventManager) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    PiggyBankManager(const PiggyBankManager&) = delete;
    PiggyBankManager& operator=(const PiggyBankManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    PurchaseManager* purchaseManager_;
    PurchaseEventManager* purchaseEventManager_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"PiggyBankManager"};
};

}  // namespace brenmoor

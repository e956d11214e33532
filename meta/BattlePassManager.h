#pragma once
// Placeholder of the battle-pass manager: it takes what the main controller hands it and listens for the local user;
// its own behaviour comes with its subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class BattlePassItem;
class IValidationService;
class PurchaseEventManager;

class BattlePassManager {
public:
    BattlePassManager(IMainController& mainController, PurchaseEventManager* purchaseEventManager,
                      IValidationService* validationService)
        : mainController_(&mainController),
          purchaseEventManager_(purchaseEventManager),
          validationService_(validationService) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    BattlePassManager(const BattlePassManager&) = delete;
    BattlePassManager& operator=(const BattlePassManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }
    // The user's pass of the battle-pass description active now, made on the user when missing;
    // none without a user or an active pass.
    BattlePassItem* battlePass() const;

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    PurchaseEventManager* purchaseEventManager_;
    IValidationService* validationService_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"BattlePassManager"};
};

}  // namespace brenmoor

#pragma once
// Placeholder of the chest manager: it takes what the main controller hands it and listens for the local user; its own
// behaviour comes with its subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class AdManager;
class IChestService;
class IGameDateTime;

class ChestManager {
public:
    ChestManager(IMainController& mainController, IChestService* chestService, IGameDateTime* gameDateTime,
                 AdManager* adManager)
        : mainController_(&mainController),
          chestService_(chestService),
          gameDateTime_(gameDateTime),
          adManager_(adManager) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    ChestManager(const ChestManager&) = delete;
    ChestManager& operator=(const ChestManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    IChestService* chestService_;
    IGameDateTime* gameDateTime_;
    AdManager* adManager_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"ChestManager"};
};

}  // namespace brenmoor

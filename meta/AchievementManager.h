#pragma once
// Placeholder of the achievement manager: it takes what the main controller hands it and listens for the local user;
// its own behaviour comes with its subsystem.
#include <string>
#include <vector>
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class GameManager;
class IRemoteAchievements;
class IValidationService;

class AchievementManager {
public:
    AchievementManager(IMainController& mainController, GameManager* gameManager, IValidationService* validationService,
                       IRemoteAchievements* remoteAchievements)
        : mainController_(&mainController),
          gameManager_(gameManager),
          validationService_(validationService),
          remoteAchievements_(remoteAchievements) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    GameManager* gameManager_;
    IValidationService* validationService_;
    IRemoteAchievements* remoteAchievements_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"AchievementManager"};
};

}  // namespace brenmoor

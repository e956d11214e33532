#pragma once
// Placeholder of the global leaderboard: it takes what the main controller hands it and listens for the local user; its
// own behaviour comes with its subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class CardSeasonManager;
class IChallengeService;

class GlobalLeaderboardController {
public:
    GlobalLeaderboardController(IMainController& mainController, CardSeasonManager* cardSeasonManager,
                                IChallengeService* challengeService)
        : mainController_(&mainController), cardSeasonManager_(cardSeasonManager), challengeService_(challengeService) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    GlobalLeaderboardController(const GlobalLeaderboardController&) = delete;
    GlobalLeaderboardController& operator=(const GlobalLeaderboardController&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    CardSeasonManager* cardSeasonManager_;
    IChallengeService* challengeService_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"GlobalLeaderboardController"};
};

}  // namespace brenmoor

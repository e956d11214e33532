#pragma once
// Placeholder of the weekly-challenge controller: it takes what the main controller hands it; its own behaviour comes
// with its subsystem.
#include "core/app/ManagerJournal.h"

namespace brenmoor {
class BrenmoorLocalUser;
class BrenmoorRequirementContext;

class GameActionQueue;
class IChallengeService;
class IValidationService;
class TutorialManager;

class WeeklyChallengeController {
public:
    WeeklyChallengeController(BrenmoorLocalUser* localUser, IValidationService* validationService,
                              IChallengeService* challengeService, GameActionQueue* gameActionQueue,
                              TutorialManager* tutorialManager)
        : localUser_(localUser),
          validationService_(validationService),
          challengeService_(challengeService),
          gameActionQueue_(gameActionQueue),
          tutorialManager_(tutorialManager) {}
    WeeklyChallengeController(const WeeklyChallengeController&) = delete;
    WeeklyChallengeController& operator=(const WeeklyChallengeController&) = delete;

    void Destroy() { journal_.Destroyed(); }

private:
    BrenmoorLocalUser* localUser_;
    IValidationService* validationService_;
    IChallengeService* challengeService_;
    GameActionQueue* gameActionQueue_;
    TutorialManager* tutorialManager_;

    ManagerJournal::Entry journal_{"WeeklyChallengeController"};
};

}  // namespace brenmoor

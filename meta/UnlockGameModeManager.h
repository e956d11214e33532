#pragma once
// Placeholder of the game-mode unlock manager: it takes what the main controller hands it; its own behaviour comes with
// its subsystem.
#include "core/app/ManagerJournal.h"

namespace brenmoor {
class BrenmoorLocalUser;
class BrenmoorRequirementContext;

class GameActionQueue;

class UnlockGameModeManager {
public:
    UnlockGameModeManager(BrenmoorRequirementContext* requirementContext, GameActionQueue* gameActionQueue)
        : requirementContext_(requirementContext), gameActionQueue_(gameActionQueue) {}
    UnlockGameModeManager(const UnlockGameModeManager&) = delete;
    UnlockGameModeManager& operator=(const UnlockGameModeManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

private:
    BrenmoorRequirementContext* requirementContext_;
    GameActionQueue* gameActionQueue_;

    ManagerJournal::Entry journal_{"UnlockGameModeManager"};
};

}  // namespace brenmoor

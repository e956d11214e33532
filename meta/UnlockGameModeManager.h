#pragma once
// Remembers which game modes were still locked when the account became ready and, each time
// the main menu is shown, announces every one of them unlocked since: the mode's unlock screen
// is queued, the unlock event raised and the "unlockMode" analytics event sent.
#include <string>
#include <vector>

#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {
class BrenmoorRequirementContext;
class GameActionQueue;
class GameModeDescription;

class UnlockGameModeManager {
public:
    // Every game-mode description whose requirements do not hold now is taken as locked, in
    // database order.
    UnlockGameModeManager(BrenmoorRequirementContext* requirementContext, GameActionQueue* gameActionQueue);
    UnlockGameModeManager(const UnlockGameModeManager&) = delete;
    UnlockGameModeManager& operator=(const UnlockGameModeManager&) = delete;

    // Raised with the name of each mode announced.
    engine::Event<const std::string&> UnlockGameModeEvent;

    // Walks the locked list from its last entry: each mode whose requirements now hold gets its
    // unlock screen queued at the back and leaves the list.
    void TryEnqueueShowUnlockMenuGameActions();
    const std::vector<const GameModeDescription*>& lockedGameModeDescriptions() const {
        return lockedGameModeDescriptions_;
    }

    void Destroy() { journal_.Destroyed(); }

private:
    BrenmoorRequirementContext* requirementContext_;
    GameActionQueue* gameActionQueue_;
    std::vector<const GameModeDescription*> lockedGameModeDescriptions_;

    ManagerJournal::Entry journal_{"UnlockGameModeManager"};
};

}  // namespace brenmoor

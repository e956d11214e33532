#pragma once
// Placeholder of the haptic feedback manager: it takes what the main controller hands it; its own behaviour comes with
// its subsystem.
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class HapticFeedbackManager {
public:
    HapticFeedbackManager() {}
    HapticFeedbackManager(const HapticFeedbackManager&) = delete;
    HapticFeedbackManager& operator=(const HapticFeedbackManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

    // One pulse each when haptics are on; until the device side exists they are counted.
    void TriggerDeathFeedback() { ++deathFeedbackCount; }
    void TriggerKillFeedback() { ++killFeedbackCount; }
    int deathFeedbackCount = 0;
    int killFeedbackCount = 0;

    ManagerJournal::Entry journal_{"HapticFeedbackManager"};
};

}  // namespace brenmoor

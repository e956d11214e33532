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

    ManagerJournal::Entry journal_{"HapticFeedbackManager"};
};

}  // namespace brenmoor

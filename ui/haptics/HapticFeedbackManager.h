#pragma once
// Placeholder of the haptic feedback manager: it takes what the main controller hands it; its own behaviour comes with
// its subsystem. The match's pulses are counted by kind (the desktop build has no vibrator).
#include <array>

#include "core/app/ManagerJournal.h"

namespace brenmoor {

enum class HapticPulse : int { Death = 0, Kill = 1, FireballHitHead = 2, FireballHitBody = 3 };

class HapticFeedbackManager {
public:
    HapticFeedbackManager() {}
    HapticFeedbackManager(const HapticFeedbackManager&) = delete;
    HapticFeedbackManager& operator=(const HapticFeedbackManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

    // One pulse each, when haptics are on.
    void TriggerDeathFeedback() { Pulse(HapticPulse::Death); }
    void TriggerKillFeedback() { Pulse(HapticPulse::Kill); }
    void TriggerFireballHitHeadFeedback() { Pulse(HapticPulse::FireballHitHead); }
    void TriggerFireballHitBodyFeedback() { Pulse(HapticPulse::FireballHitBody); }
    int PulseCount(HapticPulse kind) const { return pulses_[static_cast<std::size_t>(kind)]; }

    bool enabled = true;
    ManagerJournal::Entry journal_{"HapticFeedbackManager"};

private:
    void Pulse(HapticPulse kind) {
        if (enabled) ++pulses_[static_cast<std::size_t>(kind)];
    }
    std::array<int, 4> pulses_{};
};

}  // namespace brenmoor

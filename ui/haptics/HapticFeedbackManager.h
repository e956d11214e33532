#pragma once
// Short vibration pulses on the match events that concern the local player: its snake's
// death, a kill by its snake and a fire ball hitting it. Pulses are given only while
// feedback is on: the device grants vibration and the player has not switched it off.
#include "core/app/ManagerJournal.h"

namespace brenmoor {

enum class HapticImpact : int { Light = 0, Medium = 1, Heavy = 2 };

class HapticFeedbackManager {
public:
    static constexpr const char* PERMISSION_VIBRATE = "android.permission.VIBRATE";

    // Feedback is on as the stored choice says, or as the device's permission when none is
    // stored.
    HapticFeedbackManager();
    HapticFeedbackManager(const HapticFeedbackManager&) = delete;
    HapticFeedbackManager& operator=(const HapticFeedbackManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

    static bool HasDevicePermission();
    bool IsHapticFeedbackActivated() const { return hasPermission; }
    // Asks the device for the permission when allowing without it; feedback is on when
    // allowed and granted, and that is stored.
    void SetAllowHapticFeedback(bool allowed);

    void TriggerDeathFeedback();
    void TriggerKillFeedback();
    void TriggerFireballHitHeadFeedback();
    void TriggerFireballHitBodyFeedback();

    bool hasPermission = false;
    // Pulses given, per caller.
    int deathFeedbackCount = 0;
    int killFeedbackCount = 0;
    int fireballHitHeadFeedbackCount = 0;
    int fireballHitBodyFeedbackCount = 0;

private:
    bool Pulse(HapticImpact impact) const;

    ManagerJournal::Entry journal_{"HapticFeedbackManager"};
};

}  // namespace brenmoor

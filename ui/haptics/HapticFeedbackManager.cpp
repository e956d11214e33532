/*
 * Gives a vibration pulse for a match event and counts it. The triggers go through Pulse, which
 * checks hasPermission; that flag comes from the stored choice at construction and is changed and
 * stored again by SetAllowHapticFeedback.
 */
#include "ui/haptics/HapticFeedbackManager.h"

#include "data/saves/Prefs.h"
#include "engine/input/Haptics.h"
#include "engine/input/PhoneRuntime.h"

namespace brenmoor {

namespace {

// The device's impact patterns: one short pulse each, stronger and longer with the impact.
engine::VibrationRequest ImpactPattern(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Heavy: return {{0, 50}, {0, 255}, -1};
        case HapticImpact::Medium: return {{0, 35}, {0, 170}, -1};
        case HapticImpact::Light: break;
    }
    // Light ends here, as does a value outside the enum, so the function returns a pattern in
    // either case.
    return {{0, 20}, {0, 85}, -1};
}

}  // namespace

HapticFeedbackManager::HapticFeedbackManager()
    : hasPermission(Prefs::Is(PrefName::HapticFeedback, HasDevicePermission())) {}

bool HapticFeedbackManager::HasDevicePermission() { return engine::PhoneRuntime::HasPermission(PERMISSION_VIBRATE); }

void HapticFeedbackManager::SetAllowHapticFeedback(bool allowed) {
    if (allowed && !HasDevicePermission()) engine::PhoneRuntime::RequestPermission(PERMISSION_VIBRATE);
    // The permission is read again after the request, so what counts is the grant the device
    // reports at this point; without it, off is stored even when allowed is true.
    hasPermission = allowed && HasDevicePermission();
    Prefs::Set(PrefName::HapticFeedback, hasPermission);
}

// The result tells the triggers whether a pulse was requested, so their counters stand still while
// feedback is off.
bool HapticFeedbackManager::Pulse(HapticImpact impact) const {
    if (!hasPermission) return false;
    engine::Haptics::Vibrate(ImpactPattern(impact));
    return true;
}

void HapticFeedbackManager::TriggerDeathFeedback() {
    if (Pulse(HapticImpact::Heavy)) ++deathFeedbackCount;
}
void HapticFeedbackManager::TriggerKillFeedback() {
    if (Pulse(HapticImpact::Light)) ++killFeedbackCount;
}
void HapticFeedbackManager::TriggerFireballHitHeadFeedback() {
    if (Pulse(HapticImpact::Medium)) ++fireballHitHeadFeedbackCount;
}
void HapticFeedbackManager::TriggerFireballHitBodyFeedback() {
    if (Pulse(HapticImpact::Light)) ++fireballHitBodyFeedbackCount;
}

}  // namespace brenmoor

#pragma once
// The stored steering and match-view settings of the controls.
#include <string>

#include "data/saves/Prefs.h"

namespace brenmoor {

class ControlsPrefs {
public:
    static bool IsActionFlipped() { return Prefs::Is(PrefName::ActionFlipped, false); }
    static void SetActionFlipped(bool flipped) { Prefs::Set(PrefName::ActionFlipped, flipped); }
    static bool IsJoystickStatic() { return Prefs::Is(PrefName::JoystickStatic, false); }
    static void SetJoystickStatic(bool isJoystickStatic) { Prefs::Set(PrefName::JoystickStatic, isJoystickStatic); }
    static bool IsDoubleTapBoost() { return Prefs::Is(PrefName::DoubleTapBoost, false); }
    static bool IsHideOtherPlayerNames() { return Prefs::Is(PrefName::HideOtherPlayerNames, false); }
    static void SetHideOtherPlayerNames(bool hide) { Prefs::Set(PrefName::HideOtherPlayerNames, hide); }

    static ControlType GetControlType();
    // The member's name (the number for a value that names none).
    static std::string ControlTypeName(ControlType controlType);
    static void SetControlType(ControlType controlType);

    // Analytics parameters; E has AddParam(name, value).
    template <class E>
    static void AddControlAnalyticsParams(E& analyticsEvent) {
        analyticsEvent.AddParam("controlScheme", ControlTypeName(GetControlType()));
        analyticsEvent.AddParam("controlsFlipped", Prefs::Is(PrefName::ActionFlipped, false));
        analyticsEvent.AddParam("controlsLocked", Prefs::Is(PrefName::JoystickStatic, false));
        analyticsEvent.AddParam("controlsDoubleTapBoost", Prefs::Is(PrefName::DoubleTapBoost, false));
    }
};

}  // namespace brenmoor

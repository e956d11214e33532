#include "data/saves/prefs/ControlsPrefs.h"

namespace brenmoor {

ControlType ControlsPrefs::GetControlType() {
    return static_cast<ControlType>(Prefs::GetInt(PrefName::ControlType, static_cast<int32_t>(ControlType::Arrow3D)));
}

// A stored value that names no member is reported as its number.
std::string ControlsPrefs::ControlTypeName(ControlType controlType) {
    std::string_view name = engine::EnumName(controlType);
    return name.empty() ? std::to_string(static_cast<int>(controlType)) : std::string(name);
}

void ControlsPrefs::SetControlType(ControlType controlType) {
    Prefs::SetInt(PrefName::ControlType, static_cast<int32_t>(controlType));
}

}  // namespace brenmoor

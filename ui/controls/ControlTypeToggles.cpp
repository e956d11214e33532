/*
 * Ties the settings toggles to the stored control preferences. Each toggle takes its first state
 * from ControlsPrefs before it subscribes, so that sync stores nothing. Later changes go to
 * ControlsPrefs first and then to Refresh, which reads them back to choose the picture. Flipping
 * the sides also refreshes the listed type toggles.
 */
#include "ui/controls/ControlTypeToggles.h"

#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"

namespace brenmoor {

void ControlTypeToggle::Start() {
    if (toggle == nullptr) toggle = gameObject().GetComponent<engine::Toggle>();
    if (toggle != nullptr) {
        // Out of its group while it is set, so the group does not switch the others.
        engine::ToggleGroup* group = toggle->group();
        toggle->SetGroup(nullptr);
        toggle->SetIsOnWithoutNotify(ControlsPrefs::GetControlType() == controlType);
        toggle->SetGroup(group);
        valueChanged_ = toggle->onValueChanged.Subscribe([this](bool on) { OnValueChanged(on); });
    }
    // Set even when no toggle was found. Until then OnValueChanged ignores changes, so nothing is
    // stored before the first state is in place.
    toggleActivated = true;
    Refresh();
}

void ControlTypeToggle::OnDestroy() { valueChanged_.Unsubscribe(); }

void ControlTypeToggle::OnValueChanged(bool isOn) {
    if (!toggleActivated) return;
    // Only a toggle that turns on stores its type; one that turns off just hides its pictures.
    if (isOn) ControlsPrefs::SetControlType(controlType);
    Refresh();
}

void ControlTypeToggle::Refresh() {
    const bool on = toggle != nullptr && toggle->isOn();
    const bool flipped = ControlsPrefs::IsActionFlipped();
    if (image != nullptr) image->SetActive(on && !flipped);
    if (flippedImage != nullptr) flippedImage->SetActive(on && flipped);
}

void JoystickControlTypeToggle::Refresh() {
    ControlTypeToggle::Refresh();
    if (staticJoystickToggle != nullptr)
        staticJoystickToggle->interactable = ControlsPrefs::GetControlType() == ControlType::Joystick;
}

void FlipControlToggle::Start() {
    if (toggle == nullptr) toggle = gameObject().GetComponent<engine::Toggle>();
    if (toggle == nullptr) return;
    toggle->SetIsOnWithoutNotify(ControlsPrefs::IsActionFlipped());
    valueChanged_ = toggle->onValueChanged.Subscribe([this](bool) { OnClick(); });
}

void FlipControlToggle::OnDestroy() { valueChanged_.Unsubscribe(); }

void FlipControlToggle::OnClick() {
    if (toggle == nullptr) return;
    // Stored before the loop, because Refresh reads the side from ControlsPrefs and not from this
    // toggle.
    ControlsPrefs::SetActionFlipped(toggle->isOn());
    for (ControlTypeToggle* controlToggle : controlTypeToggles)
        if (controlToggle != nullptr) controlToggle->Refresh();
}

}  // namespace brenmoor

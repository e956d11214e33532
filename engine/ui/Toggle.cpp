/*
 * Keeps a toggle's state, its graphic and its group's rule in step. Both setters and clicks end in
 * Set, which lets the group refuse a switch off, stores the state, has the group turn the others
 * off and then raises the event. Toggle and group point at each other without ownership, so each
 * one's OnDestroy unlinks it.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace brenmoor::engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (group_ != nullptr && !value && isOn_ && !group_->allowSwitchOff) {
        // The last one on in a group that must keep one stays on.
        const bool othersOn = std::any_of(group_->toggles_.begin(), group_->toggles_.end(),
                                          [this](Toggle* t) { return t != this && t->isOn_; });
        if (!othersOn) return;
    }
    if (isOn_ == value) return;
    // Stored before the group and listeners run, so they already see the new state. The others'
    // false events come before this toggle's true event.
    isOn_ = value;
    if (graphic != nullptr) graphic->SetEnabled(isOn_);
    if (isOn_ && group_ != nullptr) group_->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ != nullptr) group_->Unregister(this);
    group_ = group;
    if (group_ != nullptr) {
        group_->Register(this);
        // A toggle that joins while on wins: those already on in the group are turned off, with
        // events.
        if (isOn_) group_->NotifyToggleOn(this, true);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Brings a graphic assigned after the state was set into step.
    if (graphic != nullptr) graphic->SetEnabled(isOn_);
}

void Toggle::OnDestroy() {
    if (group_ != nullptr) group_->Unregister(this);
    group_ = nullptr;
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* t : toggles_) {
        if (t == toggle || !t->isOn()) continue;
        // Written directly, because Set would apply the rule about the last one on.
        t->isOn_ = false;
        if (t->graphic != nullptr) t->graphic->SetEnabled(false);
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : toggles_) {
        if (!t->isOn()) continue;
        // Bypasses Set, so this works even when allowSwitchOff is false.
        t->isOn_ = false;
        if (t->graphic != nullptr) t->graphic->SetEnabled(false);
        t->onValueChanged.Invoke(false);
    }
}

}  // namespace brenmoor::engine

namespace brenmoor::engine {

void ToggleGroup::OnDestroy() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

}  // namespace brenmoor::engine

/*
 * Three flags, hovered, pressed and selected, are combined with interactability into one state,
 * which picks the target graphic's tint. Event handlers update their flag and then call
 * ApplyState, which recomputes the tint from the flags through currentState.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace brenmoor::engine {

void Selectable::Awake() {
    if (targetGraphic == nullptr) targetGraphic = gameObject().GetComponent<Graphic>();
    ApplyState();
}

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(gameObject()).interactable; }

Selectable::State Selectable::currentState() const {
    // The order of the tests is the priority: a widget both hovered and pressed shows Pressed.
    // Disabled hides the flags without clearing them.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (selected_) return State::Selected;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    ApplyState();
}

void Selectable::ApplyState() {
    if (targetGraphic == nullptr || !targetGraphic->IsAlive()) return;
    switch (currentState()) {
        case State::Normal: targetGraphic->tint = colors.normalColor; break;
        case State::Highlighted: targetGraphic->tint = colors.highlightedColor; break;
        case State::Pressed: targetGraphic->tint = colors.pressedColor; break;
        case State::Selected: targetGraphic->tint = colors.selectedColor; break;
        case State::Disabled: targetGraphic->tint = colors.disabledColor; break;
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState();
}
void Selectable::OnPointerDown(PointerEventData&) {
    // A press that starts while not interactable is not recorded, so allowing interaction before
    // the release does not show Pressed.
    pressed_ = IsInteractable();
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState();
}
void Selectable::OnSelect() {
    selected_ = true;
    ApplyState();
}
void Selectable::OnDeselect() {
    selected_ = false;
    ApplyState();
}
void Selectable::OnDisable() {
    // Cleared here so that enabling again does not bring back a stale hover, press or selection.
    hovered_ = pressed_ = selected_ = false;
    ApplyState();
}

}  // namespace brenmoor::engine

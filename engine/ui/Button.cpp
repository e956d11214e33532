/*
 * Raises onClick for pointer clicks and direct presses, through one shared check.
 */
#include "engine/ui/Button.h"

namespace brenmoor::engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace brenmoor::engine

/*
 * Forwards presses and releases to the action controls through a weak reference that is looked up
 * on each event, so input without live controls is ignored.
 */
#include "ui/hud/SpeedUpBackground.h"

#include "engine/input/Input.h"
#include "ui/controls/DefaultActionControls.h"

namespace brenmoor {

void SpeedUpBackground::SetActionControls(DefaultActionControls* controls) { actionControls_ = controls; }
DefaultActionControls* SpeedUpBackground::actionControls() const { return actionControls_.Get(); }

void SpeedUpBackground::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (DefaultActionControls* controls = actionControls_.Get()) controls->OnSpeedUpBackgroundDown();
}

void SpeedUpBackground::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (DefaultActionControls* controls = actionControls_.Get()) controls->OnSpeedUpBackgroundUp();
}

void TouchCounter::Update() {
    // Only the Began phase counts, so a held finger counts once; the count stops at the int
    // maximum instead of overflowing.
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Began && count < 2147483647) ++count;
}

}  // namespace brenmoor

#pragma once
// The full-screen area behind the match's widgets: a press and a release on it drive the
// double-tap boost of the action controls.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"

namespace brenmoor {

class DefaultActionControls;

class SpeedUpBackground : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    void SetActionControls(DefaultActionControls* controls);
    DefaultActionControls* actionControls() const;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    engine::WeakRef<DefaultActionControls> actionControls_;
};

// Counts the touches that began while it exists (the tutorial's step analytics read it).
class TouchCounter : public engine::Component {
public:
    int count = 0;
    void Update() override;
};

}  // namespace brenmoor

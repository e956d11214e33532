#pragma once
// An invisible overlay for touch-input tests: it takes a click and hands it on
// to the control underneath, the first click handler below it in the event
// system's hit order.

#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"

namespace brenmoor::engine {
class Image;
}

namespace brenmoor {

class ClickDebug : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Image* image = nullptr;

    void Awake() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace brenmoor

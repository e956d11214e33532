#pragma once
// A selectable that raises onClick when clicked while interactable.

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace brenmoor::engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    /// As if clicked (tests, key shortcuts).
    void Press();
};

}  // namespace brenmoor::engine

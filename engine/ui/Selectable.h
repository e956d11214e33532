#pragma once
// Base of interactive widgets: interactable (and not inside a group that
// forbids it), with a colour tint of its target graphic for the normal,
// highlighted (hovered), pressed, selected and disabled states.

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"

namespace brenmoor::engine {

class Graphic;

struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // the object's own graphic when none
    ColorBlock colors;

    bool IsInteractable() const;
    State currentState() const;
    void SetInteractable(bool value);

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;

protected:
    void ApplyState();
    bool hovered_ = false;
    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace brenmoor::engine

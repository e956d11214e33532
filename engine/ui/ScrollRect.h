#pragma once
// A scroll view: its content moves inside a viewport when dragged or
// scrolled, horizontally and/or vertically. Out of bounds the content springs
// back (elastic), stops at the edge (clamped) or goes anywhere (unrestricted);
// after a drag it glides on and slows down (inertia). The normalized position
// is 0 at the left or bottom and 1 at the right or top.

#include <glm/vec2.hpp>

#include "engine/Event.h"
#include "engine/ui/EventHandlers.h"

namespace brenmoor::engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // this object's rectangle when none
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 1.0f;
    Event<glm::vec2> onValueChanged;

    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0.0f, 0.0f}; }
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }

    /// Moves the content for `seconds`: springing back, inertia, change events (run each late update).
    void Step(float seconds);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    struct Bounds {
        glm::vec2 contentMin, contentMax, viewMin, viewMax;
        glm::vec2 scale;  // screen pixels per content-parent unit
    };
    bool GetBounds(Bounds& b) const;
    /// How far the content must move (in content-parent units) to be back in bounds.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);

    glm::vec2 velocity_{0.0f};
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    glm::vec2 lastNormalized_{-1.0f};
    bool dragging_ = false;
};

}  // namespace brenmoor::engine

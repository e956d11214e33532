#pragma once
// The on-screen steering controls. Each turns pointer presses and drags into a steering
// direction in the ground plane (screen up is world +z) and a magnitude in 0..1, and raises
// an event with each change. Only the pointer that pressed the control steers it: a second
// finger neither moves nor releases it.
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"
#include "simulation/controls/IMovementControls.h"

namespace brenmoor {

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine
class SnakeModel;
class SnakeView;

class DirectionControls : public engine::Component,
                          public IMovementControls,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
public:
    engine::Event<glm::vec3> DirectionChangeEvent;
    engine::Event<glm::vec2> BeginDirectionChangeEvent;
    // A control that covers the whole screen leaves no free area beside it: its presses and
    // releases are then also those of the free area behind it (the double-tap boost's).
    bool passesPressesToFreeArea = false;

    glm::vec3 direction() const override { return direction_; }
    float normalizedMagnitude() const override { return normalizedMagnitude_; }
    // Raises DirectionChangeEvent.
    void SetDirection(glm::vec3 value);
    void SetNormalizedMagnitude(float value);

    // Binds the snake: the direction starts along the snake, tail to head, in the ground
    // plane; the visuals hide when the snake dies.
    virtual void Initialize(SnakeView* snake, engine::Camera* playerCamera);
    virtual void HideUI() {}

    // True while a snake is bound.
    bool CanPointerEventBeUsed(const engine::PointerEventData& eventData) const;
    void BeginDirectionChange(glm::vec2 position) { BeginDirectionChangeEvent(position); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDisable() override { ReleasePointer(); }
    void OnDestroy() override;

    SnakeView* snake() const { return snake_.Get(); }
    engine::Camera* playerCamera() const { return playerCamera_; }

    // The unit vector of v when |v| > 1e-5; none otherwise.
    static std::optional<glm::vec2> Unit(glm::vec2 v);
    // min(length / reach, 1), 0 for a reach that is not positive and a zero length.
    static float Magnitude(float length, float reach);

protected:
    virtual void HandlePointerDown(engine::PointerEventData& eventData) = 0;
    virtual void HandleDrag(engine::PointerEventData& eventData) = 0;
    virtual void HandlePointerUp(engine::PointerEventData& /*eventData*/) {}
    // The shared step: `direction2D` follows v (kept when v has no length) and the
    // direction follows it.
    void SteerAlong(glm::vec2 v, glm::vec2& direction2D);
    // Whether the event comes from the pointer that pressed the control.
    bool IsPressingPointer(const engine::PointerEventData& eventData) const;
    void ReleasePointer() { pressingPointer_.reset(); }
    // Hands the press or release on to the free area's catcher of the canvas, when asked to.
    void PassToFreeArea(engine::PointerEventData& eventData, bool down);

    engine::Camera* playerCamera_ = nullptr;
    glm::vec3 direction_{0.0f};
    float normalizedMagnitude_ = 0.0f;

private:
    void Unbind();
    engine::WeakRef<SnakeView> snake_;
    SnakeModel* snakeModel_ = nullptr;
    engine::Subscription death_;
    std::optional<int> pressingPointer_;
};

// Steers around a fixed centre: the arrow image circles it, never closer than
// `minDistanceFromCenter`.
class DirectionArrowControls : public DirectionControls {
public:
    engine::RectTransform* arrowTransform = nullptr;
    float minDistanceFromCenter = 64.0f;
    glm::vec2 direction2D{0.0f};
    glm::vec2 initialOffset{0.0f};

    void Start() override;
    void HideUI() override;
    // Places the arrow at p and sets the magnitude.
    void PlaceArrow(glm::vec2 p);
    // The signed angle in degrees from (0, 1) to the direction, negative to the right.
    static float ArrowAngle(glm::vec2 direction2D);

protected:
    void HandlePointerDown(engine::PointerEventData& eventData) override;
    void HandleDrag(engine::PointerEventData& eventData) override;
    void HandlePointerUp(engine::PointerEventData& eventData) override;
};

// Steers towards the ground point under the finger, in the plane through the snake's head.
class DirectionTouchControls : public DirectionControls {
public:
    void Initialize(SnakeView* snake, engine::Camera* playerCamera) override;
    // The point of the plane through `planePoint` with normal (0, 1, 0) on the ray.
    static glm::vec3 PlaneHit(glm::vec3 origin, glm::vec3 rayDirection, glm::vec3 planePoint);
    // Steers towards the ground point under the screen position.
    void SteerTowards(glm::vec2 screenPosition);

protected:
    void HandlePointerDown(engine::PointerEventData& eventData) override;
    void HandleDrag(engine::PointerEventData& eventData) override;
};

}  // namespace brenmoor

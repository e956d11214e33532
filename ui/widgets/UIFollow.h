#pragma once
// Keeps an interface element over an object of the 3D scene: after every frame's updates it
// projects the target's world position through the player camera, adds a screen offset and
// places the element there on its canvas (the element is a child of the canvas, anchored at the
// canvas's pivot). When the target is gone it destroys its own object. An owner that disables it
// can still run the placement itself (Place).

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Object.h"

namespace brenmoor {

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

class UIFollow : public engine::Component {
public:
    // Screen pixels added to the projected point.
    glm::vec2 offset{0.0f};

    void SetTargetTransform(engine::Transform* target, engine::RectTransform* canvasRectTransform,
                            engine::Camera* playerCamera, engine::Camera* uiCamera, glm::vec2 screenOffset);
    // One placement step. False when the target is gone (the own object is then destroyed)
    // or nothing can be placed yet (no camera or canvas).
    bool Place();

    engine::Transform* targetTransform() const;
    engine::RectTransform* canvasRectTransform() const { return canvasRectTransform_; }
    engine::Camera* playerCamera() const { return playerCamera_; }
    engine::Camera* uiCamera() const { return uiCamera_; }

    void LateUpdate() override { Place(); }

private:
    engine::Transform* targetTransform_ = nullptr;
    engine::WeakRef<engine::GameObject> targetObject_;
    engine::RectTransform* canvasRectTransform_ = nullptr;
    engine::Camera* playerCamera_ = nullptr;
    engine::Camera* uiCamera_ = nullptr;
    bool hasTarget_ = false;
};

// A screen point (pixels, origin bottom left) as a point of the rectangle's local space,
// around its pivot, as last laid out.
glm::vec2 ScreenPointToLocalPoint(const engine::RectTransform& rect, glm::vec2 screenPoint);

}  // namespace brenmoor

/*
 * Projects a followed object's position to the screen and converts it to the canvas's local space
 * for the element's anchored position. SetTargetTransform supplies the target, canvas and cameras;
 * until then Place returns false and changes nothing.
 */
#include "ui/widgets/UIFollow.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace brenmoor {

glm::vec2 ScreenPointToLocalPoint(const engine::RectTransform& rect, glm::vec2 screenPoint) {
    const engine::Rect& screen = rect.screenRect();
    const glm::vec2 pivot = screen.min + rect.pivot * screen.size;
    const glm::vec2 scale = rect.screenScale();
    // With the pivot at pixel 500 and a scale of 2, pixel 700 becomes 100; a zero scale yields 0
    // instead of a division by zero.
    return {scale.x != 0.0f ? (screenPoint.x - pivot.x) / scale.x : 0.0f,
            scale.y != 0.0f ? (screenPoint.y - pivot.y) / scale.y : 0.0f};
}

void UIFollow::SetTargetTransform(engine::Transform* target, engine::RectTransform* canvasRectTransform,
                                  engine::Camera* playerCamera, engine::Camera* uiCamera, glm::vec2 screenOffset) {
    targetTransform_ = target;
    targetObject_ = target != nullptr ? &target->gameObject() : nullptr;
    hasTarget_ = target != nullptr;
    canvasRectTransform_ = canvasRectTransform;
    playerCamera_ = playerCamera;
    uiCamera_ = uiCamera;
    offset = screenOffset;
}

engine::Transform* UIFollow::targetTransform() const { return targetObject_ ? targetTransform_ : nullptr; }

bool UIFollow::Place() {
    if (!hasTarget_) return false;
    // hasTarget_ tells a target that died from one never set; the raw transform pointer is used
    // only after this weak check.
    if (!targetObject_) {
        // The followed object is gone: so is the follower.
        hasTarget_ = false;
        engine::Destroy(&gameObject());
        return false;
    }
    if (playerCamera_ == nullptr || canvasRectTransform_ == nullptr) return false;
    const glm::vec3 screen = playerCamera_->WorldToScreenPoint(targetTransform_->position());
    const glm::vec2 local = ScreenPointToLocalPoint(*canvasRectTransform_, glm::vec2(screen) + offset);
    engine::RectOf(gameObject()).anchoredPosition = local;
    return true;
}

}  // namespace brenmoor

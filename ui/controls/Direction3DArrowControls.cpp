/*
 * Steers by dragging and shows the course with an arrow object placed in the level. Initialize
 * creates the arrow hidden, a press shows it, and each drag turns the snake and then calls Refresh
 * for the arrow's turn and its offset from the head. LateUpdate adds that offset to the current
 * head position. The arrow is not a child of this control, so it is destroyed explicitly.
 */
#include "ui/controls/Direction3DArrowControls.h"

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/window/Screen.h"
#include "presentation/camera/CameraFollowTarget.h"
#include "presentation/level/LevelRoot.h"
#include "presentation/snake/SnakeBodyJobs.h"
#include "presentation/snake/SnakeView.h"

namespace brenmoor {

void Direction3DArrowControls::Initialize(SnakeView* snake, engine::Camera* playerCamera) {
    DirectionControls::Initialize(snake, playerCamera);
    const float screenDpi = engine::Screen::dpi();
    // Refresh divides by this value, so a density of zero or less must not get through.
    dpi = screenDpi > 0.0f ? screenDpi : DEFAULT_DPI;
    cameraFollowTarget =
        playerCamera != nullptr ? playerCamera->gameObject().GetComponentInParent<CameraFollowTarget>() : nullptr;
    direction2D = glm::vec2(direction_.x, direction_.z);
    SetNormalizedMagnitude(1.0f);
    // Initialize can run again for another snake; the earlier arrow goes first so that two never
    // remain.
    if (engine::GameObject* old = arrow_.Get()) engine::Destroy(old);
    arrow_.Reset();
    arrowTransform = nullptr;
    if (!arrowPrefab.empty() && snake != nullptr) {
        LevelRoot* root = snake->gameObject().GetComponentInParent<LevelRoot>();
        engine::GameObject* arrow =
            engine::Templates::Get().Instantiate(arrowPrefab, root != nullptr ? &root->transform() : nullptr);
        arrow_ = arrow;
        arrowTransform = &arrow->transform();
        arrow->SetActive(false);
    }
}

float Direction3DArrowControls::zoomFactor() const {
    return cameraFollowTarget != nullptr ? cameraFollowTarget->zoomFactor : 1.0f;
}

bool Direction3DArrowControls::isArrowShown() const {
    engine::GameObject* arrow = arrow_.Get();
    return arrow != nullptr && arrow->activeSelf();
}

void Direction3DArrowControls::HideUI() {
    if (engine::GameObject* arrow = arrow_.Get()) arrow->SetActive(false);
}

void Direction3DArrowControls::LateUpdate() {
    SnakeView* view = snake();
    engine::GameObject* arrow = arrow_.Get();
    if (view == nullptr || arrow == nullptr || !arrow->activeSelf()) return;
    // The offset dates from the last Refresh while the head keeps moving, so the position is
    // worked out again on each call.
    arrow->transform().SetPosition(view->GetHeadPosition() + arrowPositionOffsetFromTarget);
    const float zoom = zoomFactor();
    arrow->transform().SetLocalScale(glm::vec3(zoom));
}

void Direction3DArrowControls::OnDestroy() {
    if (engine::GameObject* arrow = arrow_.Get()) engine::Destroy(arrow);
    arrow_.Reset();
    DirectionControls::OnDestroy();
}

void Direction3DArrowControls::HandlePointerDown(engine::PointerEventData& eventData) {
    BeginDirectionChange(eventData.pressPosition);
    if (!CanPointerEventBeUsed(eventData)) return;
    if (engine::GameObject* arrow = arrow_.Get()) arrow->SetActive(true);
    // The drag starts from the present course instead of from zero, so a small finger movement
    // bends the course and does not replace it. Facing (0, 1) with offset 64, a drag of (64, 0)
    // gives (64, 64), a turn of 45 degrees.
    initialOffset = direction2D * offset;
    Refresh(initialOffset);
}

void Direction3DArrowControls::HandleDrag(engine::PointerEventData& eventData) {
    const glm::vec2 v = eventData.position + initialOffset - eventData.pressPosition;
    // Must precede Refresh, which reads both direction_ and direction2D.
    SteerAlong(v, direction2D);
    Refresh(v);
}

void Direction3DArrowControls::HandlePointerUp(engine::PointerEventData& /*eventData*/) { HideUI(); }

void Direction3DArrowControls::Refresh(glm::vec2 p) {
    const float d = glm::length(p);
    SetNormalizedMagnitude(Magnitude(d, offset));
    // Dividing by the density makes equal finger travel give an equal offset: 600 pixels at 300
    // dpi and 1200 pixels at 600 dpi both count as 2. Unlike the magnitude, which stops at 1, this
    // distance keeps growing with d.
    arrowPositionOffsetFromTarget = direction_ * d * sensitivity * zoomFactor() / dpi;
    if (engine::GameObject* arrow = arrow_.Get())
        arrow->transform().SetLocalRotation(SnakeBodyMath::SafeLookRotation(
            glm::vec3(direction2D.x, 0.0f, direction2D.y), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace brenmoor

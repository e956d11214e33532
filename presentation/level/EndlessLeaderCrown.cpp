/*
 * Ties the crown to its snake view through one visibility subscription, which switches both the
 * animator parameter and the component itself; while enabled, LateUpdate copies the head's
 * placement. SetSnakeView must come before Activate, which does nothing without a view.
 */
#include "presentation/level/EndlessLeaderCrown.h"

#include "core/utils/AnimatorUtils.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TransformGlm.h"
#include "presentation/snake/SnakeView.h"

namespace brenmoor {

void EndlessLeaderCrown::Awake() { cachedTransform_ = &transform(); }

void EndlessLeaderCrown::SetSnakeView(SnakeView* snakeView) { snakeView_ = snakeView; }

void EndlessLeaderCrown::Activate() {
    SnakeView* view = snakeView_.Get();
    if (view == nullptr) return;
    // The current visibility is applied by hand, as the subscription only reports later changes.
    OnVisibilityUpdated(view->isVisible());
    visibilityUpdated_ = view->VisibilityUpdatedEvent.Subscribe([this](bool visible) { OnVisibilityUpdated(visible); });
}

void EndlessLeaderCrown::Deactivate() {
    SetAnimatorActive(false);
    SetEnabled(false);
    visibilityUpdated_.Unsubscribe();
}

void EndlessLeaderCrown::OnVisibilityUpdated(bool visible) {
    if (visible) {
        SetAnimatorActive(true);
        // Matched here as well as in LateUpdate, so the crown does not appear at its old place.
        MatchHead();
    } else {
        SetAnimatorActive(false);
    }
    SetEnabled(visible);
}

void EndlessLeaderCrown::SetAnimatorActive(bool active) {
    if (animator != nullptr) AnimatorUtils::SetParameter(*animator, ACTIVE_ANIMATOR_PARAMETER, active);
}

void EndlessLeaderCrown::MatchHead() {
    SnakeView* view = snakeView_.Get();
    if (view == nullptr || view->head() == nullptr) return;
    if (cachedTransform_ == nullptr) cachedTransform_ = &transform();
    const engine::Transform& head = *view->head();
    cachedTransform_->SetPosition(head.position());
    const glm::vec3 euler = engine::glmx::ToEulerDegrees(head.localRotation());
    // Dropping the yaw keeps the crown's facing: head angles (20, 135, 5) become (20, 0, 5).
    cachedTransform_->SetLocalRotation(engine::glmx::FromEulerDegrees(glm::vec3(euler.x, 0.0f, euler.z)));
    cachedTransform_->SetLocalScale(head.localScale());
}

void EndlessLeaderCrown::LateUpdate() { MatchHead(); }

// The callback holds this component's pointer.
void EndlessLeaderCrown::OnDestroy() { visibilityUpdated_.Unsubscribe(); }

}  // namespace brenmoor

/*
 * Drives the camera in two stages. SetTarget chooses the snake, at once or through a routine that
 * waits for its first state, and MakeTarget then enables the component, jumps to the head and
 * subscribes to the events. From then on Follow reads the head position, eases zoom and position
 * with SmoothDamp and places the camera. Event handlers only change the zoom goal, drop the target
 * or start a shake, so motion stays in Follow. Listeners and the waiting routine must be released
 * before another target is taken.
 */
#include "presentation/camera/CameraFollowTarget.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/CameraShake.h"
#include "presentation/snake/ISnakeViews.h"
#include "presentation/snake/SnakeBodyJobs.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

// The factor e approximates exp(-x), which keeps the step stable for long frames. From 0 towards
// 10 with no velocity, smoothTime 0.5 and deltaTime 0.1, omega is 4, x is 0.4 and e about 0.67, so
// the result is about 0.62 and the velocity about 10.7. The caller must keep the velocity between
// calls.
float CameraFollowTarget::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // A step that reaches or passes the target ends exactly on it with no velocity, so the spring
    // does not swing back. A zero deltaTime returns the current value unchanged.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

glm::vec3 CameraFollowTarget::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                         float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    glm::vec3 result = target + (change + temp) * e;
    const glm::vec3 toTarget = target - current;
    const glm::vec3 beyond = result - target;
    // A positive dot product means the step went past the target along the direction of approach.
    // All three axes are then stopped together, so the path does not bend as it would with a check
    // per axis.
    if (toTarget.x * beyond.x + toTarget.y * beyond.y + toTarget.z * beyond.z > 0.0f) {
        result = target;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

SnakeView* CameraFollowTarget::target() const { return target_.Get(); }

void CameraFollowTarget::Awake() {
    cachedTransform_ = &transform();
    // A description set before waking is kept instead of the database's.
    if (description_ == nullptr)
        SetDescription(DescriptionDatabase::instance().FindDescription<GameCameraDescription>());
    // Stays off until MakeTarget has a snake to follow.
    SetEnabled(false);
}

// A null description leaves the last zoom smooth time in place; Follow and the zoom code then use
// their own fallbacks.
void CameraFollowTarget::SetDescription(const GameCameraDescription* description) {
    description_ = description;
    if (description_ != nullptr) zoomFactorSmoothTime = description_->zoomFactorSmoothTime;
}

void CameraFollowTarget::LateUpdate() { Follow(engine::Time::deltaTime()); }

void CameraFollowTarget::Follow(float deltaTime) {
    if (cachedTransform_ == nullptr) cachedTransform_ = &transform();
    // The goal is refreshed before the smoothing, otherwise the camera would trail the head by one
    // more frame.
    TryUpdateTargetPosition();
    zoomFactor = SmoothDamp(zoomFactor, targetZoomFactor, zoomFactorVelocity_, zoomFactorSmoothTime, deltaTime);
    const float positionSmoothTime = description_ != nullptr ? description_->snakePositionSmoothTime : 0.1f;
    snakeSmoothedPosition = SmoothDamp(snakeSmoothedPosition, targetPosition_, snakeSmoothedPositionVelocity_,
                                       positionSmoothTime, deltaTime);
    // The flag is not cleared again, so a NaN that persists is logged once and not every frame.
    if ((std::isnan(snakeSmoothedPosition.x) || std::isnan(snakeSmoothedPosition.y) ||
         std::isnan(snakeSmoothedPosition.z)) &&
        !exceptionLogged_) {
        engine::Log::Exception(NAN_POSITION_MESSAGE);
        exceptionLogged_ = true;
    }
    const glm::vec3 offset = description_ != nullptr ? description_->offset : glm::vec3(0.0f);
    // Zoom scales the whole offset, so for a positive zoom the distance changes while the viewing
    // angle stays the same.
    const glm::vec3 position = snakeSmoothedPosition + offset * zoomFactor;
    cachedTransform_->SetPositionAndRotation(
        position, SnakeBodyMath::SafeLookRotation(snakeSmoothedPosition - position, glm::vec3(0.0f, 1.0f, 0.0f)));
}

// Without a live view and model the last position stays, so after a death the camera settles where
// the head was last seen.
void CameraFollowTarget::TryUpdateTargetPosition() {
    SnakeView* view = target_.Get();
    if (view != nullptr && view->model() != nullptr) targetPosition_ = view->model()->headPosition();
}

// The previous wait is stopped first, since it could otherwise finish later and replace the newer
// choice. A null view, or one without a model, returns with target_ and the enabled state
// untouched.
void CameraFollowTarget::SetTarget(SnakeView* snakeView, ISnakeViews* snakeManager) {
    RemoveListeners();
    snakeManager_ = snakeManager;
    setTargetCoroutine_.Stop();
    setTargetCoroutine_.Reset();
    if (snakeView == nullptr || snakeView->model() == nullptr) return;
    SnakeModel* model = snakeView->model();
    if (!model->isUpdated) {
        setTargetCoroutine_ = StartCoroutine(WaitForFirstState(engine::WeakRef<SnakeView>(snakeView)));
        return;
    }
    if (model->isAlive) MakeTarget(*snakeView);
}

// The view may be destroyed between frames, so it is held weakly and fetched again after each
// suspension. The wait ends without a target when the view or its model is gone, or when the first
// state is already dead.
engine::Routine CameraFollowTarget::WaitForFirstState(engine::WeakRef<SnakeView> view) {
    while (true) {
        co_await engine::NextFrame{};
        SnakeView* v = view.Get();
        if (v == nullptr || v->model() == nullptr) co_return;
        if (v->model()->isUpdated) {
            if (v->model()->isAlive) MakeTarget(*v);
            co_return;
        }
    }
}

void CameraFollowTarget::MakeTarget(SnakeView& view) {
    SetEnabled(true);
    target_ = &view;
    view.UpdateVisibility(true, true);
    SnakeModel* model = view.model();
    // Both positions start at the head, so the camera cuts to the new snake instead of sweeping
    // across the level.
    snakeSmoothedPosition = model->headPosition();
    targetPosition_ = snakeSmoothedPosition;
    targetDead_ = model->DeadEvent.Subscribe([this](SnakeModel& m) { OnTargetDead(m); });
    targetLengthModified_ = model->LengthModifiedEvent.Subscribe([this] { OnTargetLengthModified(); });
    // Zoom starts at the curve's value for the smallest scale and eases to the goal that the next
    // call computes from the snake's length. That call reads target_, which must be set by now.
    if (description_ != nullptr) zoomFactor = description_->snakeScaleZoomFactorCurve.Evaluate(0.0f);
    OnTargetLengthModified();
    if (snakeManager_ != nullptr)
        snakeKilled_ = snakeManager_->SnakeKilledEvent().Subscribe(
            [this](int dead, int killer, std::uint32_t pellets, SnakeDeathType reason) {
                OnSnakeKilled(dead, killer, pellets, reason);
            });
}

// Sets only the goal, from the length the snake is growing towards; Follow does the easing.
void CameraFollowTarget::OnTargetLengthModified() {
    SnakeView* view = target_.Get();
    if (view == nullptr || view->model() == nullptr || description_ == nullptr) return;
    const SnakeModel& model = *view->model();
    targetZoomFactor =
        description_->snakeScaleZoomFactorCurve.Evaluate(model.description().GetScaleNormalized(model.targetLength));
}

void CameraFollowTarget::RemoveListeners() {
    targetDead_.Unsubscribe();
    targetLengthModified_.Unsubscribe();
    snakeKilled_.Unsubscribe();
}

// Listeners go first, so the kill event for the same death cannot cause a second shake.
void CameraFollowTarget::OnTargetDead(SnakeModel& /*model*/) {
    RemoveListeners();
    target_ = nullptr;
    TryShake(playerDeadCameraShake);
}

void CameraFollowTarget::OnSnakeKilled(int deadId, int killerId, std::uint32_t /*pelletCount*/,
                                       SnakeDeathType /*reason*/) {
    SnakeView* view = target_.Get();
    if (view == nullptr || view->model() == nullptr) return;
    const int targetId = view->model()->id();
    if (deadId == targetId) return;
    if (killerId == targetId) {
        TryShake(playerKillCameraShake);
        return;
    }
    if (snakeManager_ == nullptr || description_ == nullptr) return;
    SnakeView* dead = snakeManager_->GetSnakeView(deadId);
    if (dead == nullptr || !dead->isHeadVisible() || !view->isHeadVisible()) return;
    if (dead->head() == nullptr || view->head() == nullptr) return;
    if (glm::distance(dead->head()->position(), view->head()->position()) <
        description_->snakeDeadCameraShakeThresholdDistance)
        TryShake(snakeDeadCameraShake);
}

void CameraFollowTarget::TryShake(engine::CameraShake* shake) {
    if (shake != nullptr) shake->Shake();
}

// The callbacks and the routine hold this component's pointer, so they must end with it.
void CameraFollowTarget::OnDestroy() {
    RemoveListeners();
    setTargetCoroutine_.Stop();
}

}  // namespace brenmoor

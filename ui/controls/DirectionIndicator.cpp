/*
 * Holds a marker object ahead of the bound snake's head, along the direction that its movement
 * controls report. Initialize starts a coroutine that makes the marker one frame later, while
 * SetSnake may run before or after that, so both place the marker and apply isVisible. From then
 * on LateUpdate places it again each frame. Snake and marker are held by weak references and
 * looked up at each use, and the death of the snake drops the binding and hides the marker.
 */
#include "ui/controls/DirectionIndicator.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "presentation/camera/CameraFollowTarget.h"
#include "presentation/level/LevelRoot.h"
#include "presentation/snake/SnakeBodyJobs.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/controls/IMovementControls.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

void DirectionIndicator::Initialize(engine::Camera* camera) {
    playerCamera = camera;
    cameraFollowTarget = camera != nullptr ? camera->gameObject().GetComponentInParent<CameraFollowTarget>() : nullptr;
    StartCoroutine(CreateIndicator());
}

// A snake set during the wait is already in snake_ and is picked up here. An existing marker ends
// the routine, so a second Initialize does not make another one.
engine::Routine DirectionIndicator::CreateIndicator() {
    co_await engine::NextFrame{};
    if (indicatorReference.empty() || marker_.Get() != nullptr) co_return;
    LevelRoot* root = LevelRoot::instance();
    engine::GameObject* marker =
        engine::Templates::Get().Instantiate(indicatorReference, root != nullptr ? &root->transform() : nullptr);
    marker_ = marker;
    indicatorTransform = &marker->transform();
    marker->SetActive(false);
    if (SnakeView* view = snake_.Get()) {
        if (view->model() != nullptr && view->model()->movementControls != nullptr)
            Place(view->model()->movementControls->direction());
        marker->SetActive(isVisible);
    }
}

void DirectionIndicator::SetSnake(SnakeView* snake) {
    // The old death subscription goes first; otherwise the death of the former snake would hide
    // the marker of the new one. snake_ is then set before Place, which reads it.
    ForgetSnake();
    snake_ = snake;
    if (snake == nullptr || snake->model() == nullptr) return;
    SnakeModel* model = snake->model();
    if (model->movementControls != nullptr) Place(model->movementControls->direction());
    if (engine::GameObject* marker = marker_.Get()) marker->SetActive(isVisible);
    death_ = model->DeadEvent.Subscribe([this](SnakeModel&) {
        ForgetSnake();
        if (engine::GameObject* marker = marker_.Get()) marker->SetActive(false);
    });
}

void DirectionIndicator::ForgetSnake() {
    death_.Unsubscribe();
    snake_.Reset();
}

void DirectionIndicator::SetVisibility(bool visible) {
    isVisible = visible;
    if (engine::GameObject* marker = marker_.Get()) marker->SetActive(visible);
}

void DirectionIndicator::LateUpdate() {
    SnakeView* view = snake_.Get();
    if (view == nullptr || view->model() == nullptr || view->model()->movementControls == nullptr) return;
    Place(view->model()->movementControls->direction());
}

void DirectionIndicator::Place(glm::vec3 u) {
    SnakeView* view = snake_.Get();
    engine::GameObject* marker = marker_.Get();
    if (view == nullptr || marker == nullptr || view->model() == nullptr) return;
    SnakeModel* model = view->model();
    const float zoom = cameraFollowTarget != nullptr ? cameraFollowTarget->zoomFactor : 1.0f;
    const float s = scale * zoom;
    // Half the marker's size and the snake's scale are added to the offset, so the gap grows with
    // both. With scale 2, zoom 1.5, offset 0 and a snake scale of 1, s is 3 and the distance 2.5;
    // a magnitude of 0.5 puts the marker 1.25 from the head.
    const float distance = offset + s * 0.5f + model->scale;
    const float magnitude = model->movementControls != nullptr ? model->movementControls->normalizedMagnitude() : 1.0f;
    engine::Transform& t = marker->transform();
    t.SetPositionAndRotation(view->GetHeadPosition() + u * distance * magnitude,
                             SnakeBodyMath::SafeLookRotation(u, glm::vec3(0.0f, 1.0f, 0.0f)));
    t.SetLocalScale(glm::vec3(s));
}

void DirectionIndicator::OnDestroy() { ForgetSnake(); }

}  // namespace brenmoor

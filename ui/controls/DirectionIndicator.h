#pragma once
// The ground marker of the steering direction in front of the local snake's head, placed
// after every frame's updates.
#include <string>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class CameraFollowTarget;
class SnakeView;

class DirectionIndicator : public engine::Component {
public:
    std::string indicatorReference;
    float offset = 0.0f;
    float scale = 2.0f;
    CameraFollowTarget* cameraFollowTarget = nullptr;
    engine::Transform* indicatorTransform = nullptr;
    engine::Camera* playerCamera = nullptr;
    bool isVisible = true;

    // Keeps the camera; the marker is made on the next frame, hidden.
    void Initialize(engine::Camera* camera);
    void SetSnake(SnakeView* snake);
    void SetVisibility(bool visible);
    void LateUpdate() override;
    void OnDestroy() override;

    SnakeView* snake() const { return snake_.Get(); }
    // Puts the marker along u from the head.
    void Place(glm::vec3 u);

private:
    engine::Routine CreateIndicator();
    void ForgetSnake();
    engine::WeakRef<SnakeView> snake_;
    engine::WeakRef<engine::GameObject> marker_;
    engine::Subscription death_;
};

}  // namespace brenmoor

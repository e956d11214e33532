#pragma once
// Carries the match's audio listener to the point of the ground the camera looks at: each
// frame after the updates a ray from the camera along its forward direction, against the
// "Ground" layer, moves the object to the hit point; without a hit it stays where it was.

#include "engine/Component.h"
#include "engine/physics/Physics.h"

namespace brenmoor {

namespace engine {
class Transform;
}

class CameraGroundPoint : public engine::Component {
public:
    static constexpr const char* GROUND_LAYER_NAME = "Ground";

    // Set by its creator: the game camera's transform.
    engine::Transform* cameraTransform = nullptr;
    engine::PhysicsLayerMask layerMask = 0;

    void Awake() override;
    void LateUpdate() override;
    // The frame's step, also run on demand.
    void UpdatePosition();
};

}  // namespace brenmoor

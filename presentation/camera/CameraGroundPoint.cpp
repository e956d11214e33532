/*
 * Resolves the layer mask once on waking and casts against it in each late update; without a
 * camera transform the object is left alone.
 */
#include "presentation/camera/CameraGroundPoint.h"

#include "engine/Transform.h"
#include "engine/physics/LayerNames.h"

namespace brenmoor {

// The name must be defined before this runs, which GameLayers.cpp does during static
// initialization.
void CameraGroundPoint::Awake() { layerMask = engine::LayerNames::GetMask({GROUND_LAYER_NAME}); }

void CameraGroundPoint::LateUpdate() { UpdatePosition(); }

void CameraGroundPoint::UpdatePosition() {
    if (cameraTransform == nullptr) return;
    engine::Ray ray{cameraTransform->position(), cameraTransform->TransformDirection(glm::vec3(0.0f, 0.0f, 1.0f))};
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, hit, engine::kInfinity, layerMask)) transform().SetPosition(hit.point);
}

}  // namespace brenmoor

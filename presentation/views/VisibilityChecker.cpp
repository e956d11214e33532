#include "presentation/views/VisibilityChecker.h"

#include "engine/render/Camera.h"

namespace brenmoor {

VisibilityChecker::VisibilityChecker(engine::Camera* camera, float viewportOffset)
    : minViewportX(-viewportOffset),
      minViewportY(-viewportOffset),
      maxViewportX(1.0f + viewportOffset),
      maxViewportY(1.0f + viewportOffset),
      camera_(camera) {}

bool VisibilityChecker::IsViewportPointVisible(const glm::vec3& p) const {
    // A point behind the camera projects mirrored into the viewport; its depth rules it out.
    return p.z > 0.0f && p.x > minViewportX && p.x < maxViewportX && p.y > minViewportY && p.y < maxViewportY;
}

bool VisibilityChecker::IsVisible(const glm::vec3& worldPosition) const {
    engine::Camera* camera = camera_.Get();
    if (camera == nullptr) return false;
    return IsViewportPointVisible(camera->WorldToViewportPoint(worldPosition));
}

}  // namespace brenmoor

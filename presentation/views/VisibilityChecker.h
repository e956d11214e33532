#pragma once
// Whether a point is on screen, with a margin: the world point is projected through the
// player camera and must fall strictly inside the viewport widened by the margin on every
// side, in front of the camera.

#include <glm/vec3.hpp>

#include "engine/Object.h"

namespace brenmoor {

namespace engine {
class Camera;
}

class VisibilityChecker {
public:
    // The viewport from -viewportOffset to 1 + viewportOffset on both axes.
    VisibilityChecker(engine::Camera* camera, float viewportOffset);

    bool IsVisible(const glm::vec3& worldPosition) const;
    // The same test on viewport coordinates (z: the depth in front of the camera).
    bool IsViewportPointVisible(const glm::vec3& viewportPoint) const;

    engine::Camera* camera() const { return camera_.Get(); }
    float minViewportX = 0.0f;
    float minViewportY = 0.0f;
    float maxViewportX = 1.0f;
    float maxViewportY = 1.0f;

private:
    engine::WeakRef<engine::Camera> camera_;
};

}  // namespace brenmoor

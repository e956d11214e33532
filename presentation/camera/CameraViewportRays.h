#pragma once
// The game camera's rays through viewport points, for the camera grid query: which cells of
// the match grid the camera sees.
#include <glm/vec2.hpp>

#include "engine/render/Camera.h"
#include "simulation/grids/GroundRaycast.h"

namespace brenmoor {

class CameraViewportRays final : public IViewportRayCamera {
public:
    explicit CameraViewportRays(const engine::Camera& camera) : camera_(&camera) {}

    Ray ViewportPointToRay(const glm::vec2& viewportPoint) const override {
        const glm::vec2 pixels(static_cast<float>(camera_->pixelWidth()), static_cast<float>(camera_->pixelHeight()));
        const engine::Ray ray = camera_->ScreenPointToRay(viewportPoint * pixels);
        return Ray{ray.origin, ray.direction};
    }

private:
    const engine::Camera* camera_;
};

}  // namespace brenmoor

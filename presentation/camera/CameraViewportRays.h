/*
 * Adapts the engine camera to the simulation's ray interface: viewport fractions are scaled to
 * pixels, and the engine's rays are copied into the simulation's own type, singly or in batches.
 */
#pragma once
// The game camera's rays through viewport points, for the camera grid query: which cells of
// the match grid the camera sees.
#include <algorithm>
#include <cstddef>
#include <span>

#include <glm/vec2.hpp>

#include "engine/render/Camera.h"
#include "simulation/grids/GroundRaycast.h"

namespace brenmoor {

class CameraViewportRays final : public IViewportRayCamera {
public:
    // Only the address is kept, so the camera must outlive this object.
    explicit CameraViewportRays(const engine::Camera& camera) : camera_(&camera) {}

    // On a 1920 by 1080 camera the viewport point (0.5, 0.5) becomes pixel (960, 540).
    Ray ViewportPointToRay(const glm::vec2& viewportPoint) const override {
        const glm::vec2 pixels(static_cast<float>(camera_->pixelWidth()), static_cast<float>(camera_->pixelHeight()));
        const engine::Ray ray = camera_->ScreenPointToRay(viewportPoint * pixels);
        return Ray{ray.origin, ray.direction};
    }
    // Works through fixed stack buffers, so it needs no allocation. The shorter span sets the
    // count: 10 points with room for 10 rays run as 8 and then 2, and surplus entries stay
    // untouched.
    void ViewportPointsToRays(std::span<const glm::vec2> viewportPoints, std::span<Ray> rays) const override {
        const glm::vec2 pixels(static_cast<float>(camera_->pixelWidth()), static_cast<float>(camera_->pixelHeight()));
        constexpr std::size_t kAtOnce = 8;
        glm::vec2 screens[kAtOnce];
        engine::Ray cameraRays[kAtOnce];
        for (std::size_t first = 0; first < viewportPoints.size() && first < rays.size(); first += kAtOnce) {
            const std::size_t n = std::min({kAtOnce, viewportPoints.size() - first, rays.size() - first});
            for (std::size_t i = 0; i < n; ++i) screens[i] = viewportPoints[first + i] * pixels;
            camera_->ScreenPointsToRays(std::span<const glm::vec2>(screens, n), std::span<engine::Ray>(cameraRays, n));
            for (std::size_t i = 0; i < n; ++i) rays[first + i] = Ray{cameraRays[i].origin, cameraRays[i].direction};
        }
    }

private:
    const engine::Camera* camera_;
};

}  // namespace brenmoor

#pragma once
// Rays from the game camera onto the level's ground. The camera belongs to the
// presentation, which implements IViewportRayCamera; LevelGroundRaycast answers ground ray
// casts from the level's description alone (no engine physics), so it runs anywhere.

#include <cstddef>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/utils/Shapes.h"
#include "simulation/collision/Rays.h"

namespace brenmoor {

class LevelDescription;

class IViewportRayCamera {
public:
    virtual ~IViewportRayCamera() = default;
    // The ray from the camera through a viewport point ((0, 0) bottom left, (1, 1) top right).
    virtual Ray ViewportPointToRay(const glm::vec2& viewportPoint) const = 0;
    // The same ray for each point; a camera may share the work the points have in common.
    virtual void ViewportPointsToRays(std::span<const glm::vec2> viewportPoints, std::span<Ray> rays) const {
        for (std::size_t i = 0; i < viewportPoints.size() && i < rays.size(); ++i)
            rays[i] = ViewportPointToRay(viewportPoints[i]);
    }
};

class IGroundRaycast {
public:
    virtual ~IGroundRaycast() = default;
    // Appends every point where the ray, without length limit, meets a ground collider.
    virtual void RaycastAll(const Ray& ray, std::vector<glm::vec3>& hitPoints) const = 0;
};

// The level's ground colliders: its ground plane (the bounds' rectangle at the height of
// their centre) and its obstacles, each outline standing as walls over the bounds' height.
class LevelGroundRaycast final : public IGroundRaycast {
public:
    explicit LevelGroundRaycast(const LevelDescription& levelDescription);
    LevelGroundRaycast(const Bounds& bounds, std::vector<std::vector<glm::vec2>> outlines);

    void RaycastAll(const Ray& ray, std::vector<glm::vec3>& hitPoints) const override;

private:
    Bounds bounds_;
    std::vector<std::vector<glm::vec2>> outlines_;
};

}  // namespace brenmoor

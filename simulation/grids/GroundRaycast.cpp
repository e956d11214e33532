/*
 * Finds ray hits on a level by plain arithmetic over its bounds and obstacle outlines. The
 * outlines are kept as 2D points whose y holds world z. RaycastAll appends the ground plane's hit
 * first and the wall hits after it, outline by outline, so the nearest hit is not necessarily the
 * first.
 */
#include "simulation/grids/GroundRaycast.h"

#include <cmath>
#include <utility>

#include "data/descriptions/LevelDescription.h"

namespace brenmoor {

LevelGroundRaycast::LevelGroundRaycast(const LevelDescription& levelDescription) : bounds_(levelDescription.bounds) {
    for (const Obstacle& obstacle : levelDescription.obstacles) {
        std::vector<glm::vec2> outline;
        outline.reserve(obstacle.colliderPoints.size());
        for (const glm::vec3& point : obstacle.colliderPoints) outline.emplace_back(point.x, point.z);
        outlines_.push_back(std::move(outline));
    }
}

LevelGroundRaycast::LevelGroundRaycast(const Bounds& bounds, std::vector<std::vector<glm::vec2>> outlines)
    : bounds_(bounds), outlines_(std::move(outlines)) {}

void LevelGroundRaycast::RaycastAll(const Ray& ray, std::vector<glm::vec3>& hitPoints) const {
    const glm::vec3 o = ray.origin;
    const glm::vec3 d = ray.direction;
    const glm::vec3 low = bounds_.min();
    const glm::vec3 high = bounds_.max();

    // The ground plane, inside the bounds' rectangle.
    if (d.y != 0.0f) {
        float t = (bounds_.center.y - o.y) / d.y;
        if (t >= 0.0f) {
            glm::vec3 p = o + d * t;
            if (p.x >= low.x && p.x <= high.x && p.z >= low.z && p.z <= high.z) hitPoints.push_back(p);
        }
    }

    // The obstacle walls: the ray's ground projection against each segment, kept where the
    // ray is within the bounds' height.
    for (const std::vector<glm::vec2>& outline : outlines_) {
        const std::size_t n = outline.size();
        if (n < 2) continue;
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 a = outline[i];
            // The modulo closes the outline: with 4 points, the last edge runs from point 3 back
            // to point 0.
            const glm::vec2 s = outline[(i + 1) % n] - a;
            const float c = d.x * s.y - d.z * s.x;
            if (c == 0.0f) continue;  // parallel in the ground plane (or a vertical ray)
            const float wx = o.x - a.x;
            const float wz = o.z - a.y;
            // Solves o + d * t = a + s * u in x and z. From (0, 0) along +x against the edge (2,
            // -1) to (2, 1): c = 2, t = 2, u = 0.5.
            const float t = (wz * s.x - wx * s.y) / c;
            const float u = (d.x * wz - d.z * wx) / c;
            // The negated tests also reject NaN. Both ends count, so a ray through a corner can
            // hit both edges there.
            if (!(t >= 0.0f) || !(u >= 0.0f) || !(u <= 1.0f)) continue;
            const glm::vec3 p = o + d * t;
            if (p.y >= low.y && p.y <= high.y) hitPoints.push_back(p);
        }
    }
}

}  // namespace brenmoor

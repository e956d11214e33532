#pragma once
// The level as the simulation sees it: its configuration record and the arena's box, with
// the conversion between wire points and world positions.

#include <glm/vec3.hpp>

#include "core/utils/Shapes.h"
#include "simulation/level/Point.h"

namespace brenmoor {

class LevelDescription;

class LevelModel {
public:
    // One wire unit in world units: the single-precision value of 100/32767.
    static constexpr float coordinatesScaleFactor = 0.003051851f;
    static_assert(coordinatesScaleFactor == Point::scale);

    // `bounds` is copied from the description when the model is made.
    explicit LevelModel(const LevelDescription& description);
    explicit LevelModel(const Bounds& bounds, const LevelDescription* description = nullptr)
        : description(description), bounds(bounds) {}

    // The wire point of a world position: its offset from the bounds centre in wire units,
    // cut to 16 bits. The height is ignored.
    Point GetPoint(const glm::vec3& position) const {
        return Point::FromVector3(position - bounds.center, coordinatesScaleFactor);
    }
    // The world position of a wire point, at the height of the bounds centre.
    glm::vec3 GetGlobalPosition(const Point& point) const {
        return point.ToVector3(coordinatesScaleFactor) + bounds.center;
    }
    // Lengths and radii in wire units to world units, and back.
    static float Scale(float value) { return value * coordinatesScaleFactor; }
    static float Unscale(float value) { return value / coordinatesScaleFactor; }

    const LevelDescription* description;
    Bounds bounds;
};

}  // namespace brenmoor

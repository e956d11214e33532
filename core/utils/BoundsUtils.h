#pragma once
// The nearest vertical side of a box, in the ground plane.

#include <glm/vec3.hpp>

#include "core/utils/Shapes.h"

namespace brenmoor {

class BoundsUtils {
public:
    // `point` moved onto the nearest side of `bounds` (x or z changes, y does not),
    // and the outward direction of that side. Ties prefer minimum x, maximum x,
    // minimum z, maximum z, in that order.
    static glm::vec3 GetClosestXZPointOnBounds(const Bounds& bounds, const glm::vec3& point, glm::vec3& direction);
    static glm::vec3 GetClosestXZPointOnBounds(const Bounds& bounds, const glm::vec3& point);
};

}  // namespace brenmoor

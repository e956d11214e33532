#include "engine/Math.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace brenmoor::engine {

glm::quat AngleAxisDegrees(float degrees, const glm::vec3& axis) {
    const float length = glm::length(axis);
    if (length == 0.0f) return IdentityRotation();
    const float half = degrees * 0.5f * 3.14159265358979323846f / 180.0f;
    const float s = std::sin(half) / length;
    return glm::quat(std::cos(half), axis.x * s, axis.y * s, axis.z * s);
}

}  // namespace brenmoor::engine

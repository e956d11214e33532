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

glm::vec3 DivideSafely(const glm::vec3& value, const glm::vec3& scale) {
    auto divide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {divide(value.x, scale.x), divide(value.y, scale.y), divide(value.z, scale.z)};
}

glm::mat4 TranslationRotationScale(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

}  // namespace brenmoor::engine

#pragma once
// GLM is the engine's vector, quaternion and matrix type; this keeps only the
// few operations the scene graph needs that GLM does not have.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace brenmoor::engine {

/// The rotation that does nothing (GLM's default quaternion is not initialised).
inline constexpr glm::quat IdentityRotation() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }

/// Rotation of `degrees` around a (not necessarily unit) axis; identity for a zero axis.
glm::quat AngleAxisDegrees(float degrees, const glm::vec3& axis);

// The two below are inline: the transform hierarchy's placement walks run them for every moved
// object each frame.

/// Per axis; an axis scaled to zero gives zero rather than infinity.
inline glm::vec3 DivideSafely(const glm::vec3& value, const glm::vec3& scale) {
    auto divide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {divide(value.x, scale.x), divide(value.y, scale.y), divide(value.z, scale.z)};
}

/// Position, rotation and per-axis scale as one matrix (scale first, then rotation, then translation).
inline glm::mat4 TranslationRotationScale(const glm::vec3& position, const glm::quat& rotation,
                                          const glm::vec3& scale) {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

}  // namespace brenmoor::engine

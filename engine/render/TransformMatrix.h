#pragma once
// The one bridge from the scene graph's transforms to the renderer's matrices.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/Transform.h"

namespace brenmoor::engine {

/// Parent chain of translate · rotate · scale.
glm::mat4 LocalToWorldMatrix(const Transform& transform);
/// The same, as the transform keeps it: valid until the transform or one above it changes.
/// Inline: the scene renderer asks it of every renderer of every camera.
inline const glm::mat4& CachedLocalToWorldMatrix(const Transform& transform) { return transform.localToWorldMatrix(); }
glm::vec3 WorldPosition(const Transform& transform);
glm::quat WorldRotation(const Transform& transform);

}  // namespace brenmoor::engine

#include "engine/render/TransformMatrix.h"

#include "engine/Transform.h"

namespace brenmoor::engine {

// With CachedLocalToWorldMatrix in the header, the only place that reads the scene graph's placements.
glm::mat4 LocalToWorldMatrix(const Transform& transform) { return transform.localToWorldMatrix(); }

glm::vec3 WorldPosition(const Transform& transform) { return transform.position(); }

glm::quat WorldRotation(const Transform& transform) { return transform.rotation(); }

}  // namespace brenmoor::engine

#include "engine/render/TransformMatrix.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Transform.h"

namespace brenmoor::engine {

// The only place that reads the scene graph's own vector types.
namespace {
glm::vec3 ToGlm(const Vector3& v) { return {v.x, v.y, v.z}; }
glm::quat ToGlm(const Quaternion& q) { return glm::quat(q.w, q.x, q.y, q.z); }

glm::mat4 LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), ToGlm(t.localPosition()));
    m = m * glm::mat4_cast(ToGlm(t.localRotation()));
    return glm::scale(m, ToGlm(t.localScale()));
}
}  // namespace

glm::mat4 LocalToWorldMatrix(const Transform& transform) {
    glm::mat4 m = LocalMatrix(transform);
    for (const Transform* p = transform.parent(); p != nullptr; p = p->parent()) m = LocalMatrix(*p) * m;
    return m;
}

glm::vec3 WorldPosition(const Transform& transform) { return ToGlm(transform.position()); }

glm::quat WorldRotation(const Transform& transform) { return ToGlm(transform.rotation()); }

}  // namespace brenmoor::engine

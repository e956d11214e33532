#pragma once
// The one place where the presentation libraries (animation, tweens,
// particles, physics, audio, UI) read and write a Transform. They compute in
// glm; this keeps the conversion to the scene graph's own types in one file.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Transform.h"

namespace brenmoor::engine::glmx {

// The scene graph computes in glm too: the conversions are the identity.
inline const glm::vec3& ToGlm(const glm::vec3& v) { return v; }
inline const glm::vec3& FromGlm(const glm::vec3& v) { return v; }
inline const glm::quat& ToGlm(const glm::quat& q) { return q; }
inline const glm::quat& FromGlm(const glm::quat& q) { return q; }

inline glm::vec3 LocalPosition(const Transform& t) { return ToGlm(t.localPosition()); }
inline void SetLocalPosition(Transform& t, const glm::vec3& v) { t.SetLocalPosition(FromGlm(v)); }
inline glm::vec3 LocalScale(const Transform& t) { return ToGlm(t.localScale()); }
inline void SetLocalScale(Transform& t, const glm::vec3& v) { t.SetLocalScale(FromGlm(v)); }
inline glm::quat LocalRotation(const Transform& t) { return ToGlm(t.localRotation()); }
inline void SetLocalRotation(Transform& t, const glm::quat& q) { t.SetLocalRotation(FromGlm(q)); }
inline glm::vec3 Position(const Transform& t) { return ToGlm(t.position()); }
inline void SetPosition(Transform& t, const glm::vec3& v) { t.SetPosition(FromGlm(v)); }
inline glm::quat Rotation(const Transform& t) { return ToGlm(t.rotation()); }
inline glm::vec3 LossyScale(const Transform& t) { return ToGlm(t.lossyScale()); }
inline glm::vec3 TransformPoint(const Transform& t, const glm::vec3& p) { return ToGlm(t.TransformPoint(FromGlm(p))); }
inline glm::vec3 TransformDirection(const Transform& t, const glm::vec3& d) {
    return ToGlm(t.TransformDirection(FromGlm(d)));
}

/// Rotation from Euler degrees, applied Z, then X, then Y (the scene's convention).
inline glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace brenmoor::engine::glmx

#pragma once
// The one place where the presentation libraries (animation, tweens,
// particles, physics, audio, UI) read and write a Transform. They compute in
// glm; this keeps the conversion to the scene graph's own types in one file.

#include <cmath>

#include <glm/gtc/constants.hpp>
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

/// The Euler degrees of a rotation in the same convention, each in [0, 360).
inline glm::vec3 ToEulerDegrees(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[column][row]; the rotation is Ry * Rx * Rz, so row 1, column 2 is -sin(x).
    const float sx = -m[2][1];
    float x, y, z;
    if (sx >= 0.99999f || sx <= -0.99999f) {
        x = sx > 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    } else {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    auto wrap = [](float radians) {
        float d = glm::degrees(radians);
        d = std::fmod(d, 360.0f);
        if (d < 0.0f) d += 360.0f;
        return d >= 360.0f ? 0.0f : d;
    };
    return glm::vec3(wrap(x), wrap(y), wrap(z));
}

}  // namespace brenmoor::engine::glmx

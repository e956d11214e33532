#pragma once
// Between the game's vectors (glm) and the scene graph's (engine). Same layout, same values.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Math.h"

namespace brenmoor {

inline glm::vec3 ToGlm(const engine::Vector3& v) { return {v.x, v.y, v.z}; }
inline glm::quat ToGlm(const engine::Quaternion& q) { return glm::quat(q.w, q.x, q.y, q.z); }
inline engine::Vector3 ToEngine(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline engine::Quaternion ToEngine(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace brenmoor

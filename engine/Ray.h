#pragma once
// A half-line in world space, shared by camera picking and the physics queries.
#include <glm/vec3.hpp>

namespace brenmoor::engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace brenmoor::engine

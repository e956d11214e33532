#pragma once
// Rays and planes: a ray of the ground plane for segment tests, and the 3D ray and plane
// of the camera's view of the ground.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace brenmoor {

struct Ray2D {
    glm::vec2 origin{0.0f};
    glm::vec2 direction{0.0f};

    glm::vec2 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with dot(normal, p) + distance = 0.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const glm::vec3& normal_, float distance_) : normal(normal_), distance(distance_) {}
    // The plane through `point` facing `normal` (normal expected to be of unit length).
    Plane(const glm::vec3& normal_, const glm::vec3& point)
        : normal(normal_), distance(-(normal_.x * point.x + normal_.y * point.y + normal_.z * point.z)) {}
};

}  // namespace brenmoor

/*
 * Holds box and sphere settings and builds a new collider from them at a given pose, owned by the
 * caller.
 */
#pragma once
// Configuration of the world's colliders, set in assets.

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/reflection/Reflection.h"
#include "simulation/physics/Kvo_Collider.h"

namespace brenmoor {

struct Kvo_BoxColliderDescription {
    bool isTrigger = false;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    std::unique_ptr<Kvo_BoxCollider> CreateModel(const glm::vec3& position, const glm::quat& rotation) const {
        // The constructor takes size before center, the reverse of the fields above; both are
        // vectors, so a swap would still compile.
        return std::make_unique<Kvo_BoxCollider>(isTrigger, size, center, position, rotation);
    }

    BRENMOOR_STRUCT(Kvo_BoxColliderDescription, isTrigger, center, size)
};

struct Kvo_SphereColliderDescription {
    bool isTrigger = false;
    glm::vec3 center{0.0f};
    float radius = 1.0f;

    std::unique_ptr<Kvo_SphereCollider> CreateModel(const glm::vec3& position, const glm::quat& rotation) const {
        // The centre offset is added unrotated: position (5,0,0) with center (0,1,0) puts the
        // sphere at (5,1,0) for any rotation.
        return std::make_unique<Kvo_SphereCollider>(isTrigger, radius, center, position, rotation);
    }

    BRENMOOR_STRUCT(Kvo_SphereColliderDescription, isTrigger, center, radius)
};

}  // namespace brenmoor

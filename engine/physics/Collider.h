#pragma once
// Shapes that physics queries hit: spheres, boxes and capsules on scene
// objects. A collider takes its object's layer and placement (scaled by the
// object's world scale) at query time; enabled colliders on active objects
// take part.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace brenmoor::engine {

class Collider : public Component {
public:
    /// Enabled colliders of active objects, in the order they were enabled.
    static const std::vector<Collider*>& All();

    bool isTrigger = false;

    void OnEnable() override;
    void OnDisable() override;
};

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

/// Two hemispheres joined by a cylinder along the local axis `direction`
/// (0 x, 1 y, 2 z); `height` includes the hemispheres.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace brenmoor::engine

#pragma once
// Shapes that physics queries hit: spheres, boxes and capsules on scene
// objects. A collider takes its object's layer and placement (scaled by the
// object's world scale) at query time; enabled colliders on active objects
// take part.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace brenmoor::engine {

class Collider : public Component {
public:
    /// Which of the shapes below this is; the queries test every collider each cast, so they
    /// branch on this rather than asking the type system.
    enum class Shape : std::uint8_t { Sphere, Box, Capsule };

    /// Enabled colliders of active objects, in the order they were enabled.
    static const std::vector<Collider*>& All();

    bool isTrigger = false;

    Shape shape() const { return shape_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(Shape shape) : shape_(shape) {}

private:
    Shape shape_;
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

/// Two hemispheres joined by a cylinder along the local axis `direction`
/// (0 x, 1 y, 2 z); `height` includes the hemispheres.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace brenmoor::engine

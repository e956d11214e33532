#pragma once
// Scene components of the collision world: a box or sphere collider made from the object's
// pose when the component wakes (not registered with any world), and the manager that steps
// a world once per frame. OnDrawGizmos draws the collider in green for the tools' scene view.

#include <memory>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "simulation/physics/Kvo_Collider.h"

namespace brenmoor {

class Kvo_World;

class Kvo_BoxColliderBehaviour final : public engine::Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    std::unique_ptr<Kvo_BoxCollider> boxCollider;

    void Awake() override;
    void OnDrawGizmos() const;
};

class Kvo_SphereColliderBehaviour final : public engine::Component {
public:
    glm::vec3 center{0.0f};
    float radius = 1.0f;
    std::unique_ptr<Kvo_SphereCollider> sphereCollider;

    void Awake() override;
    void OnDrawGizmos() const;
};

class PhysicsManager final : public engine::Component {
public:
    // The world must outlive the manager (or the next SetWorld).
    void SetWorld(Kvo_World* value) { world_ = value; }
    Kvo_World* world() const { return world_; }
    void Update() override;

private:
    Kvo_World* world_ = nullptr;
};

}  // namespace brenmoor

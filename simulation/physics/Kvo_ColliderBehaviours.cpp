/*
 * Makes colliders from scene objects, draws their gizmos and steps the assigned world. Awake
 * copies the transform's position and rotation once, so later moves of the object do not reach the
 * collider, and the transform's scale is not passed on. PhysicsManager does nothing while no world
 * is set.
 */
#include "simulation/physics/Kvo_ColliderBehaviours.h"

#include <glm/vec4.hpp>

#include "core/utils/Gizmos.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "simulation/physics/Kvo_World.h"

namespace brenmoor {

namespace {
const glm::vec4 GREEN(0.0f, 1.0f, 0.0f, 1.0f);
}  // namespace

void Kvo_BoxColliderBehaviour::Awake() {
    const engine::Transform& t = transform();
    boxCollider = std::make_unique<Kvo_BoxCollider>(false, size, center, t.position(), t.rotation());
}

void Kvo_BoxColliderBehaviour::OnDrawGizmos() const {
    // A wire cube of the collider's size at its centre, in the object's local frame.
    const engine::Transform& t = transform();
    glm::vec3 half = size * 0.5f;
    auto corner = [&](int i) {
        // Bits 1, 2 and 4 of the index choose the positive side on x, y and z.
        glm::vec3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        return t.TransformPoint(center + local);
    };
    Gizmos::SetColor(GREEN);
    // Corners joined by an edge differ in one bit. Starting only where that bit is clear draws
    // each of the 12 edges once: corner 5 leads to 7, corner 7 starts none.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if ((i & bit) == 0) Gizmos::DrawLine(corner(i), corner(i | bit));
}

void Kvo_SphereColliderBehaviour::Awake() {
    const engine::Transform& t = transform();
    sphereCollider = std::make_unique<Kvo_SphereCollider>(false, radius, center, t.position(), t.rotation());
}

void Kvo_SphereColliderBehaviour::OnDrawGizmos() const {
    // There is no collider to take the position from before Awake.
    if (sphereCollider == nullptr) return;
    Gizmos::SetColor(GREEN);
    Gizmos::DrawWireSphere(sphereCollider->position(), radius);
}

void PhysicsManager::Update() {
    if (world_ != nullptr) world_->Update();
}

}  // namespace brenmoor

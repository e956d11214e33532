/*
 * Runs the collision step for bodies moved through MoveWithCollision. Update collects the
 * candidate pairs first, then tests and resolves them one by one, so a later pair is tested after
 * the pushes of earlier ones although its boxes were compared before them. Contact events wait
 * until all pairs are resolved.
 */
#include "simulation/physics/Kvo_World.h"

#include <glm/geometric.hpp>

#include "simulation/physics/Kvo_Collider.h"
#include "simulation/physics/Kvo_Collision.h"

namespace brenmoor {

Kvo_KinematicRigidbody::Kvo_KinematicRigidbody(Kvo_World* bodyWorld, Kvo_Collider* bodyCollider)
    : world(bodyWorld), collider(bodyCollider), initialPosition(bodyCollider->position()) {}

// Measured from the position before the last MoveWithCollision. Update does not reset that
// position, so a body counts as moving until a call leaves its collider where it was.
bool Kvo_KinematicRigidbody::isMoving() const {
    glm::vec3 d = collider->position() - initialPosition;
    return !(glm::dot(d, d) < 9.9999994e-11f);
}

void Kvo_KinematicRigidbody::MoveWithCollision(const glm::vec3& newBasePosition) {
    initialPosition = collider->position();
    collider->SetPosition(newBasePosition);
}

bool Kvo_World::BoundingBoxesOverlap(const Kvo_Collider& a, const Kvo_Collider& b) {
    Bounds ba = a.boundingBox();
    Bounds bb = b.boundingBox();
    for (int axis = 0; axis < 3; ++axis) {
        // Touching boxes count as overlapping: centres 0 and 3 with extents 1 and 2 meet at 1, and
        // 1 <= 1 holds.
        if (!(ba.center[axis] - ba.extents[axis] <= bb.center[axis] + bb.extents[axis])) return false;
        if (!(bb.center[axis] - bb.extents[axis] <= ba.center[axis] + ba.extents[axis])) return false;
    }
    return true;
}

std::vector<std::pair<Kvo_Collider*, Kvo_Collider*>> Kvo_World::FindBroadPhasePairs() const {
    std::vector<std::pair<Kvo_Collider*, Kvo_Collider*>> pairs;
    for (const Kvo_KinematicRigidbody* mover : kinematicRigidbodies) {
        if (!mover->isMoving()) continue;
        // Two moving bodies yield both (a, b) and (b, a), so each gets its turn as the first
        // collider, the one that is pushed.
        for (const Kvo_KinematicRigidbody* other : kinematicRigidbodies)
            if (mover->collider != other->collider && BoundingBoxesOverlap(*mover->collider, *other->collider))
                pairs.emplace_back(mover->collider, other->collider);
    }
    for (const Kvo_KinematicRigidbody* mover : kinematicRigidbodies) {
        if (!mover->isMoving()) continue;
        for (Kvo_Collider* other : colliders)
            if (mover->collider != other && BoundingBoxesOverlap(*mover->collider, *other))
                pairs.emplace_back(mover->collider, other);
    }
    return pairs;
}

void Kvo_World::MarkActive(Kvo_Collider* collider) {
    // The set lets a collider in once, while the vector keeps the order. Neither is emptied here,
    // so FireEvents also runs in later steps without a contact.
    if (activeSet_.insert(collider).second) activeColliders.push_back(collider);
}

void Kvo_World::Update() {
    for (const auto& [first, second] : FindBroadPhasePairs()) {
        Kvo_Collision collision(first, second);
        if (!collision.IsCollisionDetected()) continue;
        collision.ResolveCollision();
        MarkActive(first);
        MarkActive(second);
    }
    // Indexed: a listener may register more colliders.
    for (std::size_t i = 0; i < activeColliders.size(); ++i) activeColliders[i]->FireEvents();
}

}  // namespace brenmoor

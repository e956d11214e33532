#pragma once
// A self-contained collision world of static colliders and kinematic bodies. Each step
// pairs every moving body with the others and with the static colliders on their bounding
// boxes, confirms each pair with GJK, pushes the mover out with EPA and raises the contact
// events. Main thread only; the lists only grow and hold colliders their owners keep alive.

#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace brenmoor {

class Kvo_Collider;
class Kvo_World;

class Kvo_KinematicRigidbody {
public:
    // The collider must outlive the body.
    Kvo_KinematicRigidbody(Kvo_World* world, Kvo_Collider* collider);

    Kvo_World* world = nullptr;
    Kvo_Collider* collider = nullptr;
    // The collider's position before its last move.
    glm::vec3 initialPosition{0.0f};

    bool isMoving() const;
    void MoveWithCollision(const glm::vec3& newBasePosition);
};

class Kvo_World {
public:
    std::vector<Kvo_Collider*> colliders;
    std::vector<Kvo_KinematicRigidbody*> kinematicRigidbodies;
    // Every collider that has taken part in a confirmed collision, in the order first met.
    std::vector<Kvo_Collider*> activeColliders;

    void AddCollider(Kvo_Collider* collider) { colliders.push_back(collider); }
    void AddKinematicRigidbody(Kvo_KinematicRigidbody* body) { kinematicRigidbodies.push_back(body); }

    // One step: broad phase, narrow phase, events.
    void Update();
    // The pairs the broad phase keeps this step, in the order they are tested.
    std::vector<std::pair<Kvo_Collider*, Kvo_Collider*>> FindBroadPhasePairs() const;
    static bool BoundingBoxesOverlap(const Kvo_Collider& a, const Kvo_Collider& b);

private:
    void MarkActive(Kvo_Collider* collider);

    std::unordered_set<const Kvo_Collider*> activeSet_;
};

}  // namespace brenmoor

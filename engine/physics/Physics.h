#pragma once
// Ray and sphere casts against the scene's colliders, filtered by a layer
// mask (bit n selects layer n). Like a physics engine's queries, a ray that
// starts inside a shape does not hit that shape, and a sphere cast ignores
// shapes the sphere already overlaps at its start. Trigger colliders are
// skipped unless asked for.

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Ray.h"

namespace brenmoor::engine {

class Collider;

struct RaycastHit {
    glm::vec3 point{0.0f};   // on the collider's surface
    glm::vec3 normal{0.0f};  // the surface's outward normal there
    float distance = 0.0f;   // how far the ray (or the sphere's centre) travelled
    Collider* collider = nullptr;
};

enum class QueryTriggerInteraction { Ignore, Collide };

using PhysicsLayerMask = std::uint32_t;
inline constexpr PhysicsLayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class Physics {
public:
    /// The nearest hit within maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        PhysicsLayerMask mask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              PhysicsLayerMask mask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                           PhysicsLayerMask mask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity,
                                                 PhysicsLayerMask mask = kAllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// Colliders that overlap a sphere.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                PhysicsLayerMask mask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    /// Cast of a sphere of `radius` (0: a ray) against one collider; false on a miss.
    static bool Cast(const Collider& collider, const Ray& ray, float radius, float maxDistance, RaycastHit& hit);
};

}  // namespace brenmoor::engine

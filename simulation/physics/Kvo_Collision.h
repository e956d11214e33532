#pragma once
// One pair of colliders for one step: GJK tells whether they overlap, EPA how far the first
// must move to leave the second. Both loops are bounded, so degenerate shapes (coincident
// points, a zero search direction) end them.

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "simulation/physics/Kvo_Polytope.h"

namespace brenmoor {

class Kvo_Collider;

class Kvo_Collision {
public:
    static constexpr float DISTANCE_TOLERANCE = 0.1f;
    // Passes after which GJK gives up (reporting no overlap) and EPA answers its best face.
    static constexpr int MAX_GJK_ITERATIONS = 64;
    static constexpr int MAX_EPA_ITERATIONS = 64;

    Kvo_Collision(Kvo_Collider* first, Kvo_Collider* second) : firstCollider(first), secondCollider(second) {}

    std::optional<std::vector<Kvo_MinkowkiDifferencePoint>> GJKSimplex;
    std::optional<Kvo_Polytope> EPAPolytope;
    Kvo_Collider* firstCollider;
    Kvo_Collider* secondCollider;

    bool IsCollisionDetected() { return TryBuildGJKSimplex(); }
    // True when the colliders overlap; the enclosing simplex is kept for EPA.
    bool TryBuildGJKSimplex();
    Kvo_MinkowkiDifferencePoint GetMinkowskiDifferencePointInDirection(const glm::vec3& direction) const;
    // The vector by which the first collider penetrates the second; zero when apart.
    glm::vec3 GetPenetrationVector();
    // Pushes the first collider out (unless either is a trigger) and records the contact on both.
    void ResolveCollision();
    // The passes the last GJK and EPA took (for tests of the bound).
    int gjkIterations() const { return gjkIterations_; }
    int epaIterations() const { return epaIterations_; }

    // Barycentric coordinates (u, v, w) of p in triangle abc; (1, 0, 0) for a degenerate triangle.
    static glm::vec3 CalculateBarycentre(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                         const glm::vec3& c);

private:
    bool ProcessSimplex(std::vector<Kvo_MinkowkiDifferencePoint>& simplex, glm::vec3& direction) const;
    static bool FindDirectionOffDegenerateSimplex(std::vector<Kvo_MinkowkiDifferencePoint>& simplex,
                                                  glm::vec3& direction);

    int gjkIterations_ = 0;
    int epaIterations_ = 0;
};

}  // namespace brenmoor

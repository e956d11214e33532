/*
 * Tests two convex colliders for overlap and finds the push that parts them. Both searches work on
 * the Minkowski difference, the first shape's points minus the second's, which contains the origin
 * exactly when the shapes meet. GJK (TryBuildGJKSimplex) looks for four of its points that enclose
 * the origin; EPA (GetPenetrationVector) grows that tetrahedron towards the surface nearest the
 * origin. ResolveCollision applies the result and records the contact on both colliders for their
 * FireEvents.
 */
#include "simulation/physics/Kvo_Collision.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/utils/MathUtils.h"
#include "simulation/physics/Kvo_Collider.h"

namespace brenmoor {

namespace {
// A search direction this short means the origin lies on the simplex: the shapes touch
// without overlapping, and no further direction exists.
constexpr float MIN_DIRECTION_LENGTH_SQR = 1e-20f;

using SimplexPoint = Kvo_MinkowkiDifferencePoint;
}  // namespace

// The difference reaches furthest along a direction where the first shape does and the second
// reaches furthest the opposite way. For spheres of radius 1 at x = 0 and x = 1.5, direction +x
// gives a = 1, b = 0.5 and the point 0.5.
Kvo_MinkowkiDifferencePoint Kvo_Collision::GetMinkowskiDifferencePointInDirection(const glm::vec3& direction) const {
    glm::vec3 a = firstCollider->GetFurthestPointInDirection(direction);
    glm::vec3 b = secondCollider->GetFurthestPointInDirection(-direction);
    return SimplexPoint{a - b, a, b};
}

// Reduces the simplex to the part nearest the origin and aims d from there towards it. The newest
// point must be last. Only four points can enclose the origin, so smaller simplexes return false.
bool Kvo_Collision::ProcessSimplex(std::vector<SimplexPoint>& simplex, glm::vec3& d) const {
    using glm::cross;
    using glm::dot;
    const glm::vec3 A = simplex.back().supportPosition;
    const glm::vec3 AO = -A;
    auto lineCheck = [&](const SimplexPoint& b, const SimplexPoint& a) {
        glm::vec3 AB = b.supportPosition - a.supportPosition;
        // Positive when the origin lies on b's side of a. The double cross product is then
        // perpendicular to the edge, towards the origin: a = (1,1,0) and b = (-1,1,0) give d =
        // (0,-4,0). Otherwise a alone is kept.
        if (dot(AB, AO) > 0.0f) {
            simplex = {b, a};
            d = cross(cross(AB, AO), AB);
        } else {
            simplex = {a};
            d = AO;
        }
    };
    switch (simplex.size()) {
        case 2: lineCheck(simplex[0], simplex[1]); return false;
        case 3: {
            const SimplexPoint c = simplex[0], b = simplex[1], a = simplex[2];
            glm::vec3 AB = b.supportPosition - A;
            glm::vec3 AC = c.supportPosition - A;
            glm::vec3 N = cross(AB, AC);
            // cross(N, AC) lies in the triangle's plane and points out over edge AC, away from b;
            // cross(AB, N) below does the same for edge AB.
            if (dot(cross(N, AC), AO) > 0.0f) {
                if (dot(AC, AO) > 0.0f) {
                    simplex = {c, a};
                    d = cross(cross(AC, AO), AC);
                } else {
                    lineCheck(b, a);
                }
            } else if (dot(cross(AB, N), AO) > 0.0f) {
                lineCheck(b, a);
            } else if (dot(N, AO) > 0.0f) {
                d = N;
            } else {
                // Swapping b and c reverses the winding, so that AB x AC again points along d. The
                // outward normals of the four-point case depend on this.
                simplex = {b, c, a};
                d = -N;
            }
            return false;
        }
        case 4: {
            // The face opposite a needs no test: a was searched for from that face towards the
            // origin. The three faces meeting at a are tested with outward normals, and the first
            // one with the origin in front is kept.
            const SimplexPoint dd = simplex[0], c = simplex[1], b = simplex[2], a = simplex[3];
            glm::vec3 AB = b.supportPosition - A;
            glm::vec3 AC = c.supportPosition - A;
            glm::vec3 AD = dd.supportPosition - A;
            if (dot(cross(AD, AB), AO) > 0.0f) {
                simplex = {dd, b, a};
                d = cross(AD, AB);
            } else if (dot(cross(AB, AC), AO) > 0.0f) {
                simplex = {c, b, a};
                d = cross(AB, AC);
            } else if (dot(cross(AC, AD), AO) > 0.0f) {
                simplex = {dd, c, a};
                d = cross(AC, AD);
            } else {
                return true;
            }
            // The origin may lie off an edge of the face kept rather than above it: without
            // sorting that out the search can cycle between faces (a sphere against a box face).
            return ProcessSimplex(simplex, d);
        }
        default: return false;
    }
}

namespace {
glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    return std::abs(v.x) < 0.57f ? glm::cross(v, glm::vec3(1, 0, 0)) : glm::cross(v, glm::vec3(0, 1, 0));
}
}  // namespace

// Falls back one size at a time: collinear points lose the oldest and are tried as a segment, and
// a segment of coinciding points ends in false. d is written only when true is returned.
bool Kvo_Collision::FindDirectionOffDegenerateSimplex(std::vector<SimplexPoint>& simplex, glm::vec3& d) {
    // The origin lies on the simplex (boxes' flat faces put it on a line or a plane of it):
    // search off that line or plane instead of stopping.
    if (simplex.size() == 3) {
        glm::vec3 N = glm::cross(simplex[1].supportPosition - simplex[2].supportPosition,
                                 simplex[0].supportPosition - simplex[2].supportPosition);
        if (glm::dot(N, N) > MIN_DIRECTION_LENGTH_SQR) {
            d = N;
            return true;
        }
        simplex.erase(simplex.begin());  // collinear: keep the newest two
    }
    if (simplex.size() == 2) {
        glm::vec3 AB = simplex[0].supportPosition - simplex[1].supportPosition;
        if (glm::dot(AB, AB) > MIN_DIRECTION_LENGTH_SQR) {
            d = AnyPerpendicular(AB);
            return true;
        }
        simplex.erase(simplex.begin());
    }
    // A single point at the origin: the shapes only touch.
    return false;
}

bool Kvo_Collision::TryBuildGJKSimplex() {
    // Cleared first, so that a failed search leaves no simplex of an earlier one for
    // GetPenetrationVector.
    GJKSimplex.reset();
    gjkIterations_ = 0;
    std::vector<SimplexPoint> simplex;
    simplex.reserve(4);
    glm::vec3 d(0.0f, 0.0f, 1.0f);
    simplex.push_back(GetMinkowskiDifferencePointInDirection(d));
    d = -simplex.back().supportPosition;
    while (gjkIterations_ < MAX_GJK_ITERATIONS) {
        ++gjkIterations_;
        if (!(glm::dot(d, d) > MIN_DIRECTION_LENGTH_SQR) && !FindDirectionOffDegenerateSimplex(simplex, d))
            return false;
        SimplexPoint p = GetMinkowskiDifferencePointInDirection(d);
        // Even the furthest point along d does not pass the origin, so the shapes are apart or
        // just touch. Spheres of radius 1 at x = 0 and x = 3 give -1 along +x. The negated
        // comparison also stops on NaN.
        if (!(glm::dot(d, p.supportPosition) > 0.0f)) return false;
        simplex.push_back(p);
        if (ProcessSimplex(simplex, d)) {
            GJKSimplex = std::move(simplex);
            return true;
        }
    }
    // Running out of iterations counts as no overlap.
    return false;
}

glm::vec3 Kvo_Collision::GetPenetrationVector() {
    epaIterations_ = 0;
    // A simplex already found is reused, so after moving a collider build it again first. Without
    // overlap the push is zero.
    if (!GJKSimplex.has_value() && !TryBuildGJKSimplex()) return glm::vec3(0.0f);
    EPAPolytope.emplace(*GJKSimplex);
    Kvo_Polytope& polytope = *EPAPolytope;
    glm::vec3 best(0.0f);
    while (epaIterations_ < MAX_EPA_ITERATIONS && !polytope.triangles.empty()) {
        ++epaIterations_;
        const Kvo_Triangle* closest = nullptr;
        float dmin = std::numeric_limits<float>::max();
        for (const Kvo_Triangle& triangle : polytope.triangles) {
            glm::vec3 n = MathUtils::Normalized(triangle.normal);
            // One corner is enough, as all points of a face have the same distance along its
            // normal.
            float distance = std::abs(glm::dot(n, triangle.points[0].supportPosition));
            if (distance < dmin) {
                dmin = distance;
                closest = &triangle;
            }
        }
        if (closest == nullptr) break;  // no face with a usable distance (non-finite input)
        const glm::vec3 normal = closest->normal;
        SimplexPoint p = GetMinkowskiDifferencePointInDirection(normal);
        glm::vec3 n = MathUtils::Normalized(normal);
        glm::vec3 v = n * glm::dot(n, p.supportPosition);
        best = v;
        // The shape reaches hardly beyond this face, so the face lies on the surface and v is the
        // shortest way out. Otherwise the new point is added and the search repeats.
        if (glm::length(v) - dmin < DISTANCE_TOLERANCE) return v;
        polytope.ExpandPolytope(p);
    }
    // Out of passes (or of faces): the last closest face's answer.
    return best;
}

void Kvo_Collision::ResolveCollision() {
    // A contact with a trigger is recorded but moves nothing. Between solids the first collider
    // takes the whole push: spheres of radius 1 at x = 0 and x = 1.5 give about (0.5,0,0), so the
    // first goes to x = -0.5.
    if (!firstCollider->isTrigger && !secondCollider->isTrigger) {
        glm::vec3 penetration = GetPenetrationVector();
        // The base position moves by the push, so a centre offset stays where it was.
        firstCollider->SetPosition(firstCollider->basePosition() - penetration);
    }
    // Recorded without a test for overlap, so call this only for a pair known to touch.
    firstCollider->AddCollider(secondCollider);
    secondCollider->AddCollider(firstCollider);
}

// Returns the weights of a, b and c, which add up to 1; a point off the plane counts as its
// projection. With a = (0,0,0), b = (1,0,0), c = (0,1,0), the point (0.25,0.5,0) gives
// (0.25,0.25,0.5).
glm::vec3 Kvo_Collision::CalculateBarycentre(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                             const glm::vec3& c) {
    glm::vec3 e1 = b - a, e2 = c - a, e3 = p - a;
    float d11 = glm::dot(e1, e1), d12 = glm::dot(e1, e2), d22 = glm::dot(e2, e2);
    float d31 = glm::dot(e3, e1), d32 = glm::dot(e3, e2);
    float den = d11 * d22 - d12 * d12;
    // A triangle without area has no unique weights; a then gets all of it, which avoids dividing
    // by zero.
    if (den == 0.0f) return glm::vec3(1.0f, 0.0f, 0.0f);
    float v = (d22 * d31 - d12 * d32) / den;
    float w = (d11 * d32 - d12 * d31) / den;
    return glm::vec3(1.0f - v - w, v, w);
}

}  // namespace brenmoor

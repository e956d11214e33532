#pragma once
// The shapes GJK and EPA build on the Minkowski difference of two colliders.

#include <array>
#include <vector>

#include <glm/vec3.hpp>

namespace brenmoor {

// A point of A - B with the two support points that made it.
struct Kvo_MinkowkiDifferencePoint {
    glm::vec3 supportPosition{0.0f};
    glm::vec3 originalPositionA{0.0f};
    glm::vec3 originalPositionB{0.0f};
};

struct Kvo_Edge {
    Kvo_MinkowkiDifferencePoint firstPoint;
    Kvo_MinkowkiDifferencePoint secondPoint;
};

class Kvo_Triangle {
public:
    Kvo_Triangle(const Kvo_MinkowkiDifferencePoint& a, const Kvo_MinkowkiDifferencePoint& b,
                 const Kvo_MinkowkiDifferencePoint& c);

    std::array<Kvo_MinkowkiDifferencePoint, 3> points;
    // (points[1] - points[0]) x (points[2] - points[0]), not normalised.
    glm::vec3 normal{0.0f};

    // (0, 1), (1, 2), (2, 0).
    std::array<Kvo_Edge, 3> GetEdges() const;
};

class Kvo_Polytope {
public:
    // The tetrahedron of a 4-point simplex: (p3, p0, p2), (p3, p2, p1), (p3, p1, p0), (p2, p0, p1).
    explicit Kvo_Polytope(const std::vector<Kvo_MinkowkiDifferencePoint>& simplex);

    // Replaces every face that sees the point by faces from the point to the hole's rim.
    void ExpandPolytope(const Kvo_MinkowkiDifferencePoint& point);

    std::vector<Kvo_Triangle> triangles;
};

}  // namespace brenmoor

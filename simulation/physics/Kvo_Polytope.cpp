/*
 * Keeps a triangle surface around a 4-point simplex and grows it point by point. The constructor
 * lays four faces with matching winding; ExpandPolytope cuts out the faces a new point sees and
 * closes the hole with faces to that point. Which side a face sees is read from its normal, so the
 * winding has to survive each step.
 */
#include "simulation/physics/Kvo_Polytope.h"

#include <glm/geometric.hpp>

namespace brenmoor {

namespace {
constexpr float SAME_POINT_DISTANCE_SQR = 9.9999994e-11f;

// Compares only the difference points, within about 1e-5; the support points behind them may
// differ.
bool SamePoint(const Kvo_MinkowkiDifferencePoint& a, const Kvo_MinkowkiDifferencePoint& b) {
    glm::vec3 d = a.supportPosition - b.supportPosition;
    return glm::dot(d, d) < SAME_POINT_DISTANCE_SQR;
}
}  // namespace

Kvo_Triangle::Kvo_Triangle(const Kvo_MinkowkiDifferencePoint& a, const Kvo_MinkowkiDifferencePoint& b,
                           const Kvo_MinkowkiDifferencePoint& c)
    : points{a, b, c},
      normal(glm::cross(b.supportPosition - a.supportPosition, c.supportPosition - a.supportPosition)) {}

std::array<Kvo_Edge, 3> Kvo_Triangle::GetEdges() const {
    return {Kvo_Edge{points[0], points[1]}, Kvo_Edge{points[1], points[2]}, Kvo_Edge{points[2], points[0]}};
}

Kvo_Polytope::Kvo_Polytope(const std::vector<Kvo_MinkowkiDifferencePoint>& simplex) {
    triangles.reserve(4);
    if (simplex.size() < 4) return;
    const auto& p = simplex;
    // Neighbouring faces run their common edge in opposite directions, (p3, p0) here and (p0, p3)
    // in the third face; ExpandPolytope finds shared edges by that.
    triangles.emplace_back(p[3], p[0], p[2]);
    triangles.emplace_back(p[3], p[2], p[1]);
    triangles.emplace_back(p[3], p[1], p[0]);
    triangles.emplace_back(p[2], p[0], p[1]);
}

void Kvo_Polytope::ExpandPolytope(const Kvo_MinkowkiDifferencePoint& point) {
    std::vector<Kvo_Edge> edges;
    // Backwards, so that erasing face i shifts only faces already tested.
    for (std::size_t i = triangles.size(); i-- > 0;) {
        const Kvo_Triangle& triangle = triangles[i];
        // A face whose plane contains the point stays.
        if (!(glm::dot(triangle.normal, point.supportPosition - triangle.points[0].supportPosition) > 0.0f)) continue;
        for (const Kvo_Edge& edge : triangle.GetEdges()) {
            // An edge two removed faces share is inside the hole: it goes.
            bool shared = false;
            for (std::size_t e = edges.size(); e-- > 0;) {
                if (SamePoint(edges[e].firstPoint, edge.secondPoint) &&
                    SamePoint(edges[e].secondPoint, edge.firstPoint)) {
                    edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(e));
                    shared = true;
                }
            }
            if (!shared) edges.push_back(edge);
        }
        triangles.erase(triangles.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Rim edges keep their direction, so the new faces wind like the removed ones. Cutting one
    // face of four gives 3 + 3 = 6; a point no face sees leaves no edges and changes nothing.
    for (const Kvo_Edge& edge : edges) triangles.emplace_back(point, edge.firstPoint, edge.secondPoint);
}

}  // namespace brenmoor

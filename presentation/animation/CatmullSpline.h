#pragma once
// Centripetal Catmull-Rom samples through a list of control points: each window of four
// points gives the curve from its second point (included) toward its third.

#include <vector>

#include <glm/vec3.hpp>

namespace brenmoor::splines {

class CatmullSpline {
public:
    CatmullSpline(std::vector<glm::vec3> points, int pointCountPerSegment)
        : pointCountPerSegment(pointCountPerSegment), points(std::move(points)) {}

    float alpha = 0.5f;
    int pointCountPerSegment;
    std::vector<glm::vec3> points;

    /// pointCountPerSegment samples per window; none for fewer than four points.
    std::vector<glm::vec3> GetSplinePoints() const;
    /// t plus the distance between the points raised to alpha.
    float GetT(float t, const glm::vec3& p0, const glm::vec3& p1) const;
};

}  // namespace brenmoor::splines

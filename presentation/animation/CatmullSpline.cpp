/*
 * Evaluates a Catmull-Rom curve by repeated linear interpolation between knots. GetSplinePoints
 * slides a window of four control points along the list, and GetT spaces the window's knots by
 * distance raised to alpha.
 */
#include "presentation/animation/CatmullSpline.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace brenmoor::splines {

float CatmullSpline::GetT(float t, const glm::vec3& p0, const glm::vec3& p1) const {
    return t + std::pow(glm::length(p1 - p0), alpha);
}

std::vector<glm::vec3> CatmullSpline::GetSplinePoints() const {
    std::vector<glm::vec3> result;
    const int count = static_cast<int>(points.size());
    // The first and last control points only shape the curve, so fewer than four leave no segment
    // to draw.
    if (count < 4 || pointCountPerSegment <= 0) return result;
    result.reserve(static_cast<std::size_t>(count - 3) * static_cast<std::size_t>(pointCountPerSegment));
    for (int w = 0; w + 3 < count; ++w) {
        const glm::vec3& p0 = points[static_cast<std::size_t>(w)];
        const glm::vec3& p1 = points[static_cast<std::size_t>(w + 1)];
        const glm::vec3& p2 = points[static_cast<std::size_t>(w + 2)];
        const glm::vec3& p3 = points[static_cast<std::size_t>(w + 3)];
        const float t0 = 0.0f;
        const float t1 = GetT(t0, p0, p1);
        const float t2 = GetT(t1, p1, p2);
        const float t3 = GetT(t2, p2, p3);
        for (int m = 0; m < pointCountPerSegment; ++m) {
            // With alpha 0.5 and points 4 apart the knots are 0, 2, 4, 6; four samples fall at t =
            // 2, 2.5, 3 and 3.5. t2 is left to the next window, so the last window stops short of
            // its third point.
            const float t = t1 + static_cast<float>(m) * (t2 - t1) / static_cast<float>(pointCountPerSegment);
            // Neighbouring control points must be distinct, because the knot gaps are divisors
            // here.
            const glm::vec3 a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
            const glm::vec3 a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
            const glm::vec3 a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
            const glm::vec3 b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
            const glm::vec3 b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
            result.push_back(((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1));
        }
    }
    return result;
}

}  // namespace brenmoor::splines

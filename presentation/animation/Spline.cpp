/*
 * Turns a chain of Bezier points into evenly stepped samples, a position from
 * BezierPoint::CubicPosition and a slerped rotation for each, kept in two lists of equal length.
 * Approx3 is a separate strict per-component comparison.
 */
#include "presentation/animation/Spline.h"

#include <cmath>

#include "engine/Log.h"

namespace brenmoor::splines {

std::vector<glm::vec3> Spline::GetControlPoints(const std::vector<BezierPoint>& bezierPoints, int s, bool closeLoop,
                                                std::vector<glm::quat>& rotations) {
    rotations.clear();
    std::vector<glm::vec3> points;
    if (s < MIN_SUBDIVISIONS) {
        engine::Log::Error(fmt::format("[Spline.GetControlPoints] {} samples per segment; at least {} are needed", s,
                                       MIN_SUBDIVISIONS));
        return points;
    }
    const int n = static_cast<int>(bezierPoints.size());
    const std::size_t capacity = static_cast<std::size_t>(n) * static_cast<std::size_t>(s);
    points.reserve(capacity);
    rotations.reserve(capacity);
    // An empty chain gives no segments either way. A single point gives none when open, and one
    // segment back to itself when closed.
    const int segments = closeLoop ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % n;
        const BezierPoint& a = bezierPoints[static_cast<std::size_t>(i)];
        const BezierPoint& b = bezierPoints[static_cast<std::size_t>(j)];
        // The last segment of an open chain ends on its end point.
        const int count = (!closeLoop && i >= n - 2) ? s + 1 : s;
        // Three points with s = 4 give 4 + 5 = 9 samples when open and 12 when closed.
        for (int k = 0; k < count; ++k) {
            points.push_back(BezierPoint::CubicPosition(a, b, static_cast<float>(k) / static_cast<float>(s)));
            // Rotation divides by count - 1, so it reaches b's rotation on the segment's last
            // sample while the position may stop at (s - 1) / s. A count of 1 would divide by
            // zero, hence MIN_SUBDIVISIONS.
            rotations.push_back(
                glm::slerp(a.rotation, b.rotation, static_cast<float>(k) / static_cast<float>(count - 1)));
        }
    }
    return points;
}

bool Math::Approx3(const glm::vec3& a, const glm::vec3& b, float delta) {
    return std::fabs(a.x - b.x) < delta && std::fabs(a.y - b.y) < delta && std::fabs(a.z - b.z) < delta;
}

}  // namespace brenmoor::splines

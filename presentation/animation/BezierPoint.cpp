/*
 * Evaluates Bezier segments between spline points and keeps a point's two tangents consistent when
 * one of them or the point moves. Tangents are stored as positions in the same space as the point,
 * not as offsets from it, which is why each edit works with differences from position.
 */
#include "presentation/animation/BezierPoint.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace brenmoor::splines {

namespace {

constexpr float kMinLength = 0.00001f;

// The unit vector, or zero for a vector too short to have a direction.
glm::vec3 Unit(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > kMinLength ? v / length : glm::vec3(0.0f);
}

}  // namespace

glm::vec3 BezierPoint::CubicPosition(const BezierPoint& a, const BezierPoint& b, float t) {
    // Outside 0 to 1 the curve stays at its end points. At t = 0.5 the four weights are 0.125,
    // 0.375, 0.375 and 0.125.
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return (u * u * u) * a.position + (3.0f * t * u * u) * a.tangentOut + (3.0f * t * t * u) * b.tangentIn +
           (t * t * t) * b.position;
}

// The only handle used is a's tangentOut, and t is not clamped here.
glm::vec3 BezierPoint::QuadraticPosition(const BezierPoint& a, const BezierPoint& b, float t) {
    const float u = 1.0f - t;
    return (u * u) * a.position + (2.0f * t * u) * a.tangentOut + (t * t) * b.position;
}

void BezierPoint::SetPosition(const glm::vec3& value) {
    // Taken before position is overwritten; both handles then move along and the curve keeps its
    // shape at this point.
    const glm::vec3 offset = value - position;
    position = value;
    tangentIn += offset;
    tangentOut += offset;
}

void BezierPoint::SetTangentIn(const glm::vec3& tangent, BezierTangentMode mode) {
    tangentIn = tangent;
    EnforceTangentMode(BezierTangentDirection::In, mode);
}

void BezierPoint::SetTangentOut(const glm::vec3& tangent, BezierTangentMode mode) {
    tangentOut = tangent;
    EnforceTangentMode(BezierTangentDirection::Out, mode);
}

void BezierPoint::EnforceTangentMode(BezierTangentDirection master, BezierTangentMode mode) {
    const glm::vec3 p = position;
    const bool outMaster = master == BezierTangentDirection::Out;
    const glm::vec3& lead = outMaster ? tangentOut : tangentIn;
    glm::vec3& other = outMaster ? tangentIn : tangentOut;
    switch (mode) {
        case BezierTangentMode::Free: break;
        // The other handle is reflected through the point: with p at 0 and the lead at 2 it lands
        // at -2.
        case BezierTangentMode::Mirrored: other = p - (lead - p); break;
        case BezierTangentMode::Aligned: other = p + Unit(other - p) * glm::length(lead - p); break;
    }
}

// At least one of previous and next must be a valid index, as next is used unchecked when previous
// is negative. A negative value means there is no neighbour on that side.
glm::vec3 BezierPoint::GetLookDirection(const std::vector<BezierPoint>& points, int index, int previous, int next) {
    const BezierPoint& point = points[static_cast<std::size_t>(index)];
    const glm::vec3 p = point.position;
    // Samples close to the point: at t = 0.1 the weights are 0.81 for the point, 0.18 for its
    // tangentOut and 0.01 for the neighbour.
    auto q = [&](int j) { return QuadraticPosition(point, points[static_cast<std::size_t>(j)], 0.1f); };
    glm::vec3 direction;
    if (previous < 0) {
        direction = Unit(p - q(next));
    } else if (next < 0) {
        direction = Unit(q(previous) - p);
    } else {
        // Each side is made a unit vector first, so the farther sample does not outweigh the
        // nearer one.
        direction = Unit(0.5f * (Unit(q(previous) - p) + Unit(q(next) - p)));
    }
    // Callers must expect zero, which is the result when the samples coincide with the point.
    return glm::length(direction) > kMinLength ? direction : glm::vec3(0.0f);
}

}  // namespace brenmoor::splines

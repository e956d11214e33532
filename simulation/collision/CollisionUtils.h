#pragma once
// Overlap tests of the ground plane. Circle tests are strict: touching is not colliding.

#include <optional>

#include <glm/vec2.hpp>

#include "core/utils/Shapes.h"
#include "simulation/collision/Colliders.h"
#include "simulation/collision/Rays.h"

namespace brenmoor {

class CollisionUtils {
public:
    // Whether the squared distance of the centres is below the squared sum of the radii.
    static bool AreColliding(const ICircleCollider& a, const ICircleCollider& b);
    static bool CircleCircleCollision(const glm::vec2& centerA, float radiusA, const glm::vec2& centerB, float radiusB);
    // Whether the segment's point closest to the centre lies strictly inside the circle.
    static bool AreColliding(const ICircleCollider& circle, const ILineCollider& line);

    // The point of line AB closest to P; with segmentClamp, limited to the segment.
    static glm::vec2 GetClosestPointOnLine(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p,
                                           bool segmentClamp);
    // Whether the segment's point closest to the centre lies strictly inside the circle.
    // A segment of length 0 has no closest point and never collides.
    static bool CircleLineCollision(const glm::vec2& center, float radius, const glm::vec2& firstPoint,
                                    const glm::vec2& secondPoint);
    // Whether the segment's point closest to the rectangle's centre lies inside the
    // rectangle (lower edges in, upper edges out). An approximation: a segment that only
    // cuts a corner of a long rectangle may be missed.
    static bool RectangleLineCollision(const Rect& rect, const glm::vec2& firstPoint, const glm::vec2& secondPoint);
    // The vector to subtract from the centre so that the circle rests on the normal's side
    // of the segment, touching it. Computed whether or not the circle overlaps.
    static glm::vec2 GetCircleLinePenetrationVector(const glm::vec2& center, float radius, const glm::vec2& firstPoint,
                                                    const glm::vec2& secondPoint, const glm::vec2& normal);
    // Where the ray meets the segment; none when they are parallel or miss.
    static std::optional<glm::vec2> GetRayLineSegmentIntersection(const Ray2D& ray, const glm::vec2& point1,
                                                                  const glm::vec2& point2);
};

}  // namespace brenmoor

#pragma once
// Overlap tests of the ground plane. Circle tests are strict: touching is not colliding.

#include <glm/vec2.hpp>

namespace brenmoor {

class CollisionUtils {
public:
    // The point of line AB closest to P; with segmentClamp, limited to the segment.
    static glm::vec2 GetClosestPointOnLine(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p, bool segmentClamp);
    // Whether the segment's point closest to the centre lies strictly inside the circle.
    // A segment of length 0 has no closest point and never collides.
    static bool CircleLineCollision(const glm::vec2& center, float radius, const glm::vec2& firstPoint,
                                    const glm::vec2& secondPoint);
};

}  // namespace brenmoor

#include "simulation/collision/CollisionUtils.h"

namespace brenmoor {

glm::vec2 CollisionUtils::GetClosestPointOnLine(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p,
                                                bool segmentClamp) {
    glm::vec2 ab = b - a;
    glm::vec2 ap = p - a;
    float t = (ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y);
    if (segmentClamp) {
        if (t < 0.0f) t = 0.0f;
        else if (t > 1.0f) t = 1.0f;
    }
    return a + ab * t;
}

bool CollisionUtils::CircleLineCollision(const glm::vec2& center, float radius, const glm::vec2& firstPoint,
                                         const glm::vec2& secondPoint) {
    glm::vec2 q = GetClosestPointOnLine(firstPoint, secondPoint, center, true);
    glm::vec2 d = q - center;
    // NaN (a zero-length segment) compares false.
    return d.x * d.x + d.y * d.y < radius * radius;
}

}  // namespace brenmoor

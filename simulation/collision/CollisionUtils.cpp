/*
 * Plane geometry for circles, segments, rectangles and rays, kept free of state. The collider
 * overloads unpack their shapes and pass them to the plain-number versions. The circle, rectangle
 * and penetration functions that deal with a segment all start from GetClosestPointOnLine with
 * clamping on, so its handling of end points and zero-length segments decides theirs. The ray test
 * stands apart and solves for the crossing directly.
 */
#include "simulation/collision/CollisionUtils.h"

#include <cmath>

namespace brenmoor {

namespace {
float Dot(const glm::vec2& a, const glm::vec2& b) { return a.x * b.x + a.y * b.y; }
}  // namespace

bool CollisionUtils::AreColliding(const ICircleCollider& a, const ICircleCollider& b) {
    return CircleCircleCollision(a.center(), a.radius(), b.center(), b.radius());
}

bool CollisionUtils::CircleCircleCollision(const glm::vec2& centerA, float radiusA, const glm::vec2& centerB,
                                           float radiusB) {
    glm::vec2 d = centerB - centerA;
    float r = radiusA + radiusB;
    return Dot(d, d) < r * r;
}

bool CollisionUtils::AreColliding(const ICircleCollider& circle, const ILineCollider& line) {
    return CircleLineCollision(circle.center(), circle.radius(), line.firstPoint(), line.secondPoint());
}

glm::vec2 CollisionUtils::GetClosestPointOnLine(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p,
                                                bool segmentClamp) {
    glm::vec2 ab = b - a;
    glm::vec2 ap = p - a;
    // The position along AB as a fraction of its length: for A (0, 0), B (4, 0) and P (5, 3) it is
    // 20 / 16 = 1.25, which clamping cuts to 1, so B is returned. If A equals B this is 0 / 0; the
    // NaN passes both comparisons below and reaches the caller.
    float t = Dot(ap, ab) / Dot(ab, ab);
    if (segmentClamp) {
        if (t < 0.0f)
            t = 0.0f;
        else if (t > 1.0f)
            t = 1.0f;
    }
    return a + ab * t;
}

bool CollisionUtils::CircleLineCollision(const glm::vec2& center, float radius, const glm::vec2& firstPoint,
                                         const glm::vec2& secondPoint) {
    glm::vec2 q = GetClosestPointOnLine(firstPoint, secondPoint, center, true);
    glm::vec2 d = q - center;
    // NaN (a zero-length segment) compares false.
    return Dot(d, d) < radius * radius;
}

bool CollisionUtils::RectangleLineCollision(const Rect& rect, const glm::vec2& firstPoint,
                                            const glm::vec2& secondPoint) {
    glm::vec2 q = GetClosestPointOnLine(firstPoint, secondPoint, rect.center(), true);
    // NaN (a zero-length segment) compares false.
    return rect.x <= q.x && q.x < rect.x + rect.width && rect.y <= q.y && q.y < rect.y + rect.height;
}

glm::vec2 CollisionUtils::GetCircleLinePenetrationVector(const glm::vec2& center, float radius,
                                                         const glm::vec2& firstPoint, const glm::vec2& secondPoint,
                                                         const glm::vec2& normal) {
    glm::vec2 q = GetClosestPointOnLine(firstPoint, secondPoint, center, true);
    glm::vec2 v = q - center;
    float dist = std::sqrt(Dot(v, v));
    glm::vec2 dir = dist > 1e-5f ? v / dist : glm::vec2(0.0f);
    // With normal (0, 1), a segment on the x axis and radius 2, a centre at (0, -1) has dir (0, 1)
    // and gets (0, -3); subtracting that puts it at (0, 2). A centre at (0, 1) takes the last line
    // instead, gets (0, -1) and ends at (0, 2) as well.
    if (Dot(normal, dir) > 0.0f) return -dir * (dist + radius);  // the centre is behind the segment
    return dir * (radius - dist);
}

std::optional<glm::vec2> CollisionUtils::GetRayLineSegmentIntersection(const Ray2D& ray, const glm::vec2& point1,
                                                                       const glm::vec2& point2) {
    const glm::vec2 o = ray.origin;
    const glm::vec2 d = ray.direction;
    glm::vec2 s = point2 - point1;
    float c = d.x * s.y - d.y * s.x;
    // The slopes alone miss vertical lines that point opposite ways (infinities of unlike sign)
    // and zero vectors (0 / 0); the cross product c is 0 for these, and it is the divisor below.
    if (d.y / d.x == s.y / s.x || c == 0.0f) return std::nullopt;
    // u is the place on the segment, 0 at point1 and 1 at point2, and t the distance along the ray
    // in lengths of its direction. From (0, 0) along (1, 0) towards (2, -1)-(2, 1), c is 2, u is
    // 0.5 and t is 2, so they meet at (2, 0).
    float u = (d.x * (o.y - point1.y) - d.y * (o.x - point1.x)) / c;
    if (u > 1.0f) return std::nullopt;
    float t = ((o.y - point1.y) * s.x - (o.x - point1.x) * s.y) / c;
    if (t >= 0.0f && u >= 0.0f) return o + d * t;
    return std::nullopt;
}

}  // namespace brenmoor

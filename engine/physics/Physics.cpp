/*
 * Answers ray casts, sphere casts and overlap queries by testing the enabled colliders one by one.
 * A query filters them by trigger flag and layer, then Cast brings the shape into world space,
 * drops it early when it is far from the path, and solves for the entry distance. A moving sphere
 * is treated as a ray against the shape grown by the sphere's radius, so a ray is simply radius 0.
 * The helpers need a direction of unit length and an origin outside the grown shape; Cast ensures
 * both before it calls them.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/anim/TransformGlm.h"
#include "engine/physics/Collider.h"

namespace brenmoor::engine {

namespace {
constexpr float kEpsilon = 1e-7f;

float MaxAbs(const glm::vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

/// Entry distance of a ray into a sphere; the origin is outside.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
    // With d of unit length, the points at distance r satisfy t*t + 2*b*t + k = 0. A centre 5
    // ahead and r = 2 give b = -5, k = 21, h = 4 and an entry at 5 - 2 = 3.
    const glm::vec3 oc = o - c;
    const float b = glm::dot(oc, d);
    const float k = glm::dot(oc, oc) - r * r;
    const float h = b * b - k;
    if (h < 0.0f) return false;
    const float tt = -b - std::sqrt(h);
    // With the origin outside, a negative root means the whole sphere lies behind the ray.
    if (tt < 0.0f) return false;
    t = tt;
    return true;
}

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of almost no length is a point; dividing by len2 would blow up.
    if (len2 < kEpsilon) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

/// Entry distance of a ray into a capsule (segment a-b, radius r); the origin is outside.
bool RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, float r, float& t) {
    // A capsule is its two end spheres and the cylinder between them, and the nearest entry into
    // any of the three is the entry into the whole.
    float best = kInfinity;
    float tt = 0.0f;
    if (RaySphere(o, d, a, r, tt)) best = std::min(best, tt);
    if (RaySphere(o, d, b, r, tt)) best = std::min(best, tt);
    const glm::vec3 ba = b - a;
    const glm::vec3 oa = o - a;
    const float baba = glm::dot(ba, ba);
    const float bard = glm::dot(ba, d);
    const float baoa = glm::dot(ba, oa);
    // A is baba times the squared sine of the angle between ray and axis. Near 0 the ray runs
    // along the axis and can only enter through an end sphere, so the body test, which divides by
    // A, is skipped.
    const float A = baba - bard * bard;
    if (baba > kEpsilon && A > kEpsilon * baba) {
        // The cylinder's quadratic, multiplied through by baba so that the axis needs no
        // normalizing. For a = (0,0,0), b = (0,2,0), r = 1 and a ray from (-5,1,0) along +x: A =
        // 4, B = -20, C = 96, h = 16, so body = (20 - 4) / 4 = 4.
        const float B = baba * glm::dot(oa, d) - baoa * bard;
        const float C = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
        const float h = B * B - A * C;
        if (h >= 0.0f) {
            const float body = (-B - std::sqrt(h)) / A;
            // The position along the axis, also scaled by baba: 0 is at a and baba at b. Outside
            // that range the infinite cylinder was hit beyond the segment, where the end spheres
            // decide.
            const float y = baoa + body * bard;
            if (body >= 0.0f && y >= 0.0f && y <= baba) best = std::min(best, body);
        }
    }
    if (!std::isfinite(best)) return false;
    t = best;
    return true;
}

struct Box {
    glm::vec3 center;
    glm::quat rotation;
    glm::vec3 half;
};

Box WorldBox(const BoxCollider& box) {
    const Transform& t = box.transform();
    // A mirrored object has a negative scale; the absolute value keeps the half extents positive,
    // as the clamps to -half..half need.
    const glm::vec3 scale = glm::abs(glmx::LossyScale(t));
    return {glmx::TransformPoint(t, box.center), glmx::Rotation(t), glm::abs(box.size) * 0.5f * scale};
}

void WorldCapsule(const CapsuleCollider& capsule, glm::vec3& a, glm::vec3& b, float& r) {
    const Transform& t = capsule.transform();
    const glm::vec3 scale = glm::abs(glmx::LossyScale(t));
    const int axis = std::clamp(capsule.direction, 0, 2);
    float side = 0.0f;
    // The cross-section stays round under uneven scale by taking the larger of the two scales
    // across the axis. Radius 0.5, height 2, direction 1 and scale (1,3,2) give r = 0.5 * 2 = 1
    // and halfSegment = 2 * 3 * 0.5 - 1 = 2.
    for (int i = 0; i < 3; ++i)
        if (i != axis) side = std::max(side, scale[i]);
    r = std::fabs(capsule.radius) * side;
    // A height below the diameter leaves no cylinder; the segment shrinks to a point and the
    // capsule acts as a sphere.
    const float halfSegment = std::max(0.0f, std::fabs(capsule.height) * scale[axis] * 0.5f - r);
    glm::vec3 dir(0.0f);
    dir[axis] = 1.0f;
    const glm::vec3 worldDir = glm::normalize(glmx::Rotation(t) * dir);
    const glm::vec3 c = glmx::TransformPoint(t, capsule.center);
    a = c - worldDir * halfSegment;
    b = c + worldDir * halfSegment;
}

/// Whether the cast (`d` of unit length, up to `maxDistance`) passes farther than `radius` from
/// the line through (pu, pv) along the remaining axis, seen across it in the u-v plane, with the
/// same room for rounding as OutOfReach: the edge on that line cannot be hit.
bool EdgeOutOfReach(float ou, float ov, float du, float dv, float pu, float pv, float maxDistance, float radius) {
    const float wu = ou - pu;
    const float wv = ov - pv;
    const float across = du * du + dv * dv;
    if (!(across > kEpsilon)) return false;  // (nearly) along the edge: left to the edge's own test
    // The projected direction is shorter than unit length when the cast slants along the edge.
    // Dividing by its squared length keeps `along` a distance on the full 3D cast, comparable with
    // maxDistance.
    const float along = std::clamp(-(wu * du + wv * dv) / across, 0.0f, maxDistance);
    const float gu = wu + du * along;
    const float gv = wv + dv * along;
    return std::sqrt(gu * gu + gv * gv) > radius * 1.001f + 1e-3f + 1e-5f * along;
}

/// Cast against an axis-aligned box at the origin (half extents h) in its own space.
bool CastLocalBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, float radius, float maxDistance,
                  float& t, glm::vec3& normal) {
    // Starting inside or touching: no hit.
    const glm::vec3 nearest = glm::clamp(o, -h, h);
    // From inside the box the clamp returns the origin itself, so the distance is 0 and even a ray
    // of radius 0 is turned away.
    if (glm::length(o - nearest) <= radius) return false;
    float best = kInfinity;
    // Faces pushed out by the radius.
    for (int axis = 0; axis < 3; ++axis) {
        // A cast parallel to this pair of faces never crosses their planes, and the division below
        // would have no usable result.
        if (std::fabs(d[axis]) < kEpsilon) continue;
        for (float sign : {-1.0f, 1.0f}) {
            // With half extent 1, radius 0.5 and an origin at -5 moving along +axis, the plane is
            // at -1.5 and the sphere's centre reaches it at tt = 3.5.
            const float plane = sign * (h[axis] + radius);
            const float tt = (plane - o[axis]) / d[axis];
            if (tt < 0.0f || tt >= best) continue;
            if (d[axis] * sign > 0.0f) continue;  // leaving through this face
            const glm::vec3 p = o + d * tt;
            bool inside = true;
            for (int j = 0; j < 3; ++j) {
                // A sphere touches the flat face only where its centre is over the face; past the
                // rim the edge capsules take over. A ray has no edge pass, so it gets a little
                // slack to keep rounding from letting it slip between two faces.
                if (j != axis && std::fabs(p[j]) > h[j] + (radius > 0.0f ? 0.0f : 1e-5f)) inside = false;
            }
            if (!inside) continue;
            best = tt;
            normal = glm::vec3(0.0f);
            normal[axis] = sign;
        }
    }
    if (radius > 0.0f) {
        // Edges as capsules of the cast radius (their ends cover the corners).
        for (int axis = 0; axis < 3; ++axis) {
            // The edges along `axis` sit at the four sign pairs of the other two axes, so three
            // axes give twelve edges. Axis 1, for example, has u = 2 and v = 0.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            for (float su : {-1.0f, 1.0f}) {
                for (float sv : {-1.0f, 1.0f}) {
                    // A large box (the ground) is near the cast, its edges mostly far off it.
                    if (EdgeOutOfReach(o[u], o[v], d[u], d[v], su * h[u], sv * h[v], maxDistance, radius)) continue;
                    glm::vec3 a(0.0f), b(0.0f);
                    a[axis] = -h[axis], b[axis] = h[axis];
                    a[u] = b[u] = su * h[u];
                    a[v] = b[v] = sv * h[v];
                    float tt = 0.0f;
                    if (RayCapsule(o, d, a, b, radius, tt) && tt < best) {
                        best = tt;
                        const glm::vec3 p = o + d * tt;
                        // At contact p is the sphere's centre, so the direction from the nearest
                        // edge point to it is the surface normal, also at a corner.
                        normal = glm::normalize(p - ClosestOnSegment(p, a, b));
                    }
                }
            }
        }
    }
    if (!std::isfinite(best)) return false;
    t = best;
    return true;
}

/// Whether a sphere of `reach` around `center` lies wholly away from the cast's path (`d` of
/// unit length, up to `maxDistance`), with room for rounding: such a shape cannot be hit, and
/// its own test (a box's faces and twelve edges, a capsule's ends and body) is skipped.
bool OutOfReach(const glm::vec3& o, const glm::vec3& d, float maxDistance, const glm::vec3& center, float reach) {
    const glm::vec3 toCenter = center - o;
    // The point of the path nearest to the centre: held at 0 for shapes behind the origin and at
    // maxDistance for shapes past the end.
    const float along = std::clamp(glm::dot(toCenter, d), 0.0f, maxDistance);
    const float gap = glm::length(toCenter - d * along);
    return gap > reach * 1.001f + 1e-3f + 1e-5f * along;
}

bool Selected(const Collider& c, PhysicsLayerMask mask, QueryTriggerInteraction triggers) {
    if (c.isTrigger && triggers == QueryTriggerInteraction::Ignore) return false;
    // The range is tested before the shift because shifting a 32-bit mask by a negative count or
    // by 32 or more is undefined. Layer 5 is selected when the mask contains 32.
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

std::vector<RaycastHit> CastAll(const Ray& ray, float radius, float maxDistance, PhysicsLayerMask mask,
                                QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    for (Collider* c : Collider::All()) {
        if (!Selected(*c, mask, triggers)) continue;
        RaycastHit hit;
        if (Physics::Cast(*c, ray, radius, maxDistance, hit)) hits.push_back(hit);
    }
    // Stable, so hits at equal distance stay in the order in which their colliders were enabled.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}
}  // namespace

bool Physics::Cast(const Collider& collider, const Ray& ray, float radius, float maxDistance, RaycastHit& hit) {
    const float length = glm::length(ray.direction);
    // The negated comparisons also reject NaN, which a plain `<` test would let through.
    if (!(length > kEpsilon) || !(radius >= 0.0f) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 o = ray.origin;
    // Normalizing makes t a world distance whatever length the caller's direction has, so it
    // compares directly with maxDistance.
    const glm::vec3 d = ray.direction / length;
    float t = 0.0f;
    glm::vec3 normal(0.0f);
    switch (collider.shape()) {
        case Collider::Shape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            const glm::vec3 c = glmx::TransformPoint(sphere.transform(), sphere.center);
            // A sphere stays a sphere under uneven scale: the largest axis scale sets its radius,
            // so radius 0.5 under scale (1,3,2) becomes 1.5.
            const float r = std::fabs(sphere.radius) * MaxAbs(glmx::LossyScale(sphere.transform()));
            // The overlap test comes first because RaySphere requires an origin outside; a sphere
            // that already touches at the start is no hit.
            if (glm::length(o - c) <= r + radius || !RaySphere(o, d, c, r + radius, t)) return false;
            normal = glm::normalize(o + d * t - c);
            break;
        }
        case Collider::Shape::Capsule: {
            glm::vec3 a, b;
            float r = 0.0f;
            WorldCapsule(static_cast<const CapsuleCollider&>(collider), a, b, r);
            // Most capsules lie far off the cast's path; its two end spheres and body are skipped there.
            if (OutOfReach(o, d, maxDistance, (a + b) * 0.5f, glm::length(b - a) * 0.5f + r + radius)) return false;
            if (glm::length(o - ClosestOnSegment(o, a, b)) <= r + radius || !RayCapsule(o, d, a, b, r + radius, t))
                return false;
            const glm::vec3 p = o + d * t;
            normal = glm::normalize(p - ClosestOnSegment(p, a, b));
            break;
        }
        case Collider::Shape::Box: {
            const Box box = WorldBox(static_cast<const BoxCollider&>(collider));
            if (OutOfReach(o, d, maxDistance, box.center, glm::length(box.half) + radius)) return false;
            // The conjugate undoes the rotation of a unit quaternion. The scale is already in
            // box.half, so only rotation and offset are removed and t stays a world distance.
            const glm::quat inverse = glm::conjugate(box.rotation);
            glm::vec3 localNormal(0.0f);
            if (!CastLocalBox(inverse * (o - box.center), inverse * d, box.half, radius, maxDistance, t, localNormal))
                return false;
            normal = glm::normalize(box.rotation * localNormal);
            break;
        }
        default:
            return false;
    }
    // The shape tests find the entry anywhere along the ray, and the early rejections are
    // deliberately loose, so the exact limit is applied here.
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.normal = normal;
    // The sphere's centre is at o + d * t; stepping back by its radius against the normal lands on
    // the collider's surface. For a ray both are the same point.
    hit.point = o + d * t - normal * radius;
    hit.collider = const_cast<Collider*>(&collider);
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, PhysicsLayerMask mask,
                      QueryTriggerInteraction triggers) {
    return SphereCast(ray, 0.0f, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, PhysicsLayerMask mask,
                                            QueryTriggerInteraction triggers) {
    return CastAll(ray, 0.0f, maxDistance, mask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, PhysicsLayerMask mask,
                         QueryTriggerInteraction triggers) {
    bool found = false;
    for (Collider* c : Collider::All()) {
        if (!Selected(*c, mask, triggers)) continue;
        RaycastHit candidate;
        // `hit` is written only on success, so a miss leaves the caller's value alone. The strict
        // comparison keeps the collider enabled first when distances are equal.
        if (Cast(*c, ray, radius, maxDistance, candidate) && (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, PhysicsLayerMask mask,
                                               QueryTriggerInteraction triggers) {
    return CastAll(ray, radius, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, PhysicsLayerMask mask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> result;
    for (Collider* c : Collider::All()) {
        if (!Selected(*c, mask, triggers)) continue;
        bool overlaps = false;
        switch (c->shape()) {
            case Collider::Shape::Sphere: {
                const auto& sphere = static_cast<const SphereCollider&>(*c);
                const glm::vec3 p = glmx::TransformPoint(sphere.transform(), sphere.center);
                // Touching counts as overlap: radii 1 and 2 with centres 3 apart are reported.
                overlaps = glm::length(center - p) <=
                           std::fabs(sphere.radius) * MaxAbs(glmx::LossyScale(sphere.transform())) + radius;
                break;
            }
            case Collider::Shape::Capsule: {
                glm::vec3 a, b;
                float r = 0.0f;
                WorldCapsule(static_cast<const CapsuleCollider&>(*c), a, b, r);
                overlaps = glm::length(center - ClosestOnSegment(center, a, b)) <= r + radius;
                break;
            }
            case Collider::Shape::Box: {
                const Box box = WorldBox(static_cast<const BoxCollider&>(*c));
                const glm::vec3 local = glm::conjugate(box.rotation) * (center - box.center);
                // A centre inside the box clamps to itself, giving distance 0; otherwise this is
                // the distance to the nearest point of the box.
                overlaps = glm::length(local - glm::clamp(local, -box.half, box.half)) <= radius;
                break;
            }
        }
        if (overlaps) result.push_back(c);
    }
    return result;
}

}  // namespace brenmoor::engine

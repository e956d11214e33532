/*
 * Gives boxes and spheres their support points and bounds, and turns the contacts gathered during
 * a step into events. AddCollider fills the current list, then FireEvents compares it with the
 * previous one and rolls both. Support points follow the collider's present pose.
 */
#include "simulation/physics/Kvo_Collider.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/utils/MathUtils.h"

namespace brenmoor {

// One trigger in the pair makes the contact a trigger contact. Touched in steps 1, 2 and 4, it
// raises TriggerEnterEvent in steps 1 and 4, while a solid contact raises CollisionEvent in all
// three. Call it in steps without contacts too, or the previous list goes stale.
void Kvo_Collider::FireEvents() {
    // Copied first: a listener may touch this collider's lists.
    const std::vector<Kvo_Collider*> touched = currentStepColliders;
    for (Kvo_Collider* other : touched) {
        if (isTrigger || other->isTrigger) {
            if (std::find(previousStepColliders.begin(), previousStepColliders.end(), other) ==
                previousStepColliders.end())
                TriggerEnterEvent(*other);
        } else {
            CollisionEvent(*other);
        }
    }
    // Only after the loop, which still searches the last step's list.
    previousStepColliders = touched;
    currentStepColliders.clear();
}

// GetVertices reads the base's pose and size, so size must stay declared before vertices.
Kvo_BoxCollider::Kvo_BoxCollider(bool isTrigger, const glm::vec3& boxSize, const glm::vec3& boxCenter,
                                 const glm::vec3& position, const glm::quat& boxRotation)
    : Kvo_Collider(isTrigger, boxCenter, position, boxRotation), size(boxSize), vertices(GetVertices()) {
    glm::vec3 minimum = vertices[0];
    glm::vec3 maximum = vertices[0];
    for (const glm::vec3& v : vertices) {
        minimum = glm::min(minimum, v);
        maximum = glm::max(maximum, v);
    }
    boundingBox_.SetMinMax(minimum, maximum);
    boundingBox_.center = (minimum + maximum) * 0.5f;
}

std::vector<glm::vec3> Kvo_BoxCollider::GetVertices() const {
    static constexpr float signs[8][3] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1},
                                          {1, 1, -1},   {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    const glm::vec3 p = position();
    const glm::vec3 half = size / 2.0f;
    std::vector<glm::vec3> corners;
    corners.reserve(8);
    for (const auto& s : signs)
        corners.push_back(p + rotation * glm::vec3(s[0] * half.x, s[1] * half.y, s[2] * half.z));
    return corners;
}

// Works on fresh corners, not on the stored vertices, so it follows SetPosition and SetRotation.
// On a tie the earliest corner wins: straight up on an unrotated box gives (-,+,-).
glm::vec3 Kvo_BoxCollider::GetFurthestPointInDirection(const glm::vec3& direction) const {
    const std::vector<glm::vec3> corners = GetVertices();
    glm::vec3 best = corners[0];
    float bestDot = glm::dot(best, direction);
    for (std::size_t i = 1; i < corners.size(); ++i) {
        float d = glm::dot(corners[i], direction);
        if (d > bestDot) {
            bestDot = d;
            best = corners[i];
        }
    }
    return best;
}

Bounds Kvo_SphereCollider::boundingBox() const {
    Bounds bounds;
    bounds.center = position();
    bounds.extents = glm::vec3(radius);
    return bounds;
}

glm::vec3 Kvo_SphereCollider::GetFurthestPointInDirection(const glm::vec3& direction) const {
    // GJK and EPA pass directions of any length; unscaled, the point would miss the surface.
    return position() + MathUtils::Normalized(direction) * radius;
}

}  // namespace brenmoor

#pragma once
// One box around several colliders.

#include <span>
#include <type_traits>
#include <vector>

#include "core/utils/Shapes.h"

namespace brenmoor {

namespace detail {
inline Bounds ToBounds(const Bounds& bounds) { return bounds; }
// Any box with a centre and half-extents of x, y, z components.
template <typename B>
requires requires(const B& b) {
    b.center.x;
    b.extents.z;
}
Bounds ToBounds(const B& box) {
    Bounds bounds;
    bounds.center = glm::vec3(box.center.x, box.center.y, box.center.z);
    bounds.extents = glm::vec3(box.extents.x, box.extents.y, box.extents.z);
    return bounds;
}
}  // namespace detail

class ColliderUtils {
public:
    // The zero box for none; otherwise the first world box grown, in order, to hold the others.
    static Bounds GetBounds(std::span<const Bounds> colliderBounds) {
        if (colliderBounds.empty()) return Bounds();
        Bounds result = colliderBounds.front();
        for (std::size_t i = 1; i < colliderBounds.size(); ++i) result.Encapsulate(colliderBounds[i]);
        return result;
    }
    // Colliders are anything whose bounds() reports a world box.
    template <typename TCollider>
    static Bounds GetBounds(std::span<TCollider* const> colliders) {
        std::vector<Bounds> boxes;
        boxes.reserve(colliders.size());
        for (TCollider* collider : colliders) boxes.push_back(detail::ToBounds(collider->bounds()));
        return GetBounds(std::span<const Bounds>(boxes));
    }
    template <typename TCollider>
    static Bounds GetBounds(const std::vector<TCollider*>& colliders) {
        return GetBounds(std::span<TCollider* const>(colliders));
    }
};

}  // namespace brenmoor

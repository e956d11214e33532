#pragma once
// Colliders of the ground plane (grid coordinates: world x, z).

#include <glm/vec2.hpp>

namespace brenmoor {

class ICollider {
public:
    virtual ~ICollider() = default;
};

class ILineCollider : public virtual ICollider {
public:
    virtual glm::vec2 firstPoint() const = 0;
    virtual glm::vec2 secondPoint() const = 0;
};

}  // namespace brenmoor

/*
 * Abstract shapes for the overlap tests, plus one concrete circle that stores its own centre and
 * radius. The tests read a shape only through these getters, so a class can compute its centre on
 * demand instead of keeping a copy.
 */
#pragma once
// Colliders of the ground plane (grid coordinates: world x, z).

#include <glm/vec2.hpp>

namespace brenmoor {

class ICollider {
public:
    virtual ~ICollider() = default;
};

// The virtual base leaves a class that is both circle and line with a single ICollider.
class ICircleCollider : public virtual ICollider {
public:
    virtual glm::vec2 center() const = 0;
    virtual float radius() const = 0;
};

class ILineCollider : public virtual ICollider {
public:
    virtual glm::vec2 firstPoint() const = 0;
    virtual glm::vec2 secondPoint() const = 0;
};

// A plain circle.
class CircleCollider final : public ICircleCollider {
public:
    CircleCollider() = default;
    CircleCollider(const glm::vec2& center, float radius) : center_(center), radius_(radius) {}

    glm::vec2 center() const override { return center_; }
    float radius() const override { return radius_; }
    void SetCenter(const glm::vec2& value) { center_ = value; }
    void SetRadius(float value) { radius_ = value; }

private:
    glm::vec2 center_{0.0f};
    float radius_ = 0.0f;
};

}  // namespace brenmoor

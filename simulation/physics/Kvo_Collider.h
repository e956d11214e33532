#pragma once
// Colliders of the small rigid-body collision world: a box or a sphere with a pose, its
// support point for GJK and EPA, and the colliders it touched in this and the last step.
// Main thread only.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/utils/Shapes.h"
#include "engine/Event.h"

namespace brenmoor {

class Kvo_Collider {
public:
    Kvo_Collider(bool isTrigger, const glm::vec3& center, const glm::vec3& basePosition, const glm::quat& rotation)
        : center(center), isTrigger(isTrigger), rotation(rotation), basePosition_(basePosition) {}
    Kvo_Collider(const Kvo_Collider&) = delete;
    Kvo_Collider& operator=(const Kvo_Collider&) = delete;
    virtual ~Kvo_Collider() = default;

    engine::Event<Kvo_Collider&> CollisionEvent;
    engine::Event<Kvo_Collider&> TriggerEnterEvent;
    // Offset from the base position, not rotated.
    glm::vec3 center{0.0f};
    bool isTrigger = false;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Kvo_Collider*> previousStepColliders;
    std::vector<Kvo_Collider*> currentStepColliders;

    glm::vec3 position() const { return basePosition_ + center; }
    const glm::vec3& basePosition() const { return basePosition_; }
    // A box keeps the bounding box of its construction pose.
    void SetPosition(const glm::vec3& basePosition) { basePosition_ = basePosition; }
    void SetRotation(const glm::quat& value) { rotation = value; }

    void AddCollider(Kvo_Collider* other) { currentStepColliders.push_back(other); }
    // Raises this step's events (a trigger contact only when new since the last step), then
    // rolls the step lists.
    void FireEvents();

    virtual Bounds boundingBox() const = 0;
    virtual glm::vec3 GetFurthestPointInDirection(const glm::vec3& direction) const = 0;

private:
    glm::vec3 basePosition_{0.0f};
};

class Kvo_BoxCollider final : public Kvo_Collider {
public:
    Kvo_BoxCollider(bool isTrigger, const glm::vec3& size, const glm::vec3& center, const glm::vec3& position,
                    const glm::quat& rotation);

    glm::vec3 size{1.0f};
    // The 8 corners at construction, in sign order (-,-,-), (+,-,-), (-,+,-), (-,-,+),
    // (+,+,-), (+,-,+), (-,+,+), (+,+,+).
    std::vector<glm::vec3> vertices;

    std::vector<glm::vec3> GetVertices() const;
    Bounds boundingBox() const override { return boundingBox_; }
    glm::vec3 GetFurthestPointInDirection(const glm::vec3& direction) const override;

private:
    Bounds boundingBox_;
};

class Kvo_SphereCollider final : public Kvo_Collider {
public:
    Kvo_SphereCollider(bool isTrigger, float radius, const glm::vec3& center, const glm::vec3& position,
                       const glm::quat& rotation)
        : Kvo_Collider(isTrigger, center, position, rotation), radius(radius) {}

    float radius = 1.0f;

    Bounds boundingBox() const override;
    glm::vec3 GetFurthestPointInDirection(const glm::vec3& direction) const override;
};

}  // namespace brenmoor

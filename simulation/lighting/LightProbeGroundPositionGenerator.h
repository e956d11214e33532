#pragma once
// Drops each plane grid position onto the ground below it (along the object's down
// direction), through the ray casts given; positions above no ground are skipped.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "simulation/collision/Rays.h"
#include "simulation/lighting/LightProbePlanePositionGenerator.h"

namespace brenmoor {

namespace engine {
class Transform;
}
class IGroundRaycast;

struct LightProbeRayHit {
    glm::vec3 point{0.0f};
    std::int32_t layer = 0;
};

// Ray casts answering every hit with the scene layer of the object hit.
class ILightProbeRaycast {
public:
    virtual ~ILightProbeRaycast() = default;
    virtual void RaycastAll(const Ray& ray, std::vector<LightProbeRayHit>& hits) const = 0;
};

// The level's own ground ray casts, every hit on one layer.
class GroundRaycastLayer final : public ILightProbeRaycast {
public:
    GroundRaycastLayer(const IGroundRaycast& raycast, std::int32_t layer) : raycast_(&raycast), layer_(layer) {}
    void RaycastAll(const Ray& ray, std::vector<LightProbeRayHit>& hits) const override;

private:
    const IGroundRaycast* raycast_;
    std::int32_t layer_;
};

// The scene the generator's ray casts run in; nothing to release.
struct SceneObjectPhysicsClone {
    std::string cloneScene;
    void Destroy() {}
};

class LightProbeGroundPositionGenerator : public LightProbePlanePositionGenerator {
public:
    // Bit i set: layer i counts as ground.
    std::uint32_t groundLayer = 1u;

    // The ray casts must outlive the generator.
    void SetRaycast(const ILightProbeRaycast* raycast) { raycast_ = raycast; }

    void GenerateSomePositions(std::vector<glm::vec3>& positions) override;
    void InitializeGenerator() override;

    const SceneObjectPhysicsClone* sceneObjectPhysicsClone() const { return physicsCloneCreated_ ? &clone_ : nullptr; }

private:
    const engine::Transform* cachedTransform_ = nullptr;
    SceneObjectPhysicsClone clone_;
    bool physicsCloneCreated_ = false;
    const ILightProbeRaycast* raycast_ = nullptr;
    std::vector<LightProbeRayHit> hits_;
};

}  // namespace brenmoor

#pragma once
// Stops a looping particle effect from simulating and drawing while its bounding sphere is
// out of the main camera's view: the effect plays again (from a cleared start) when the
// sphere comes into view. Moving effects have their sphere moved each frame by the one
// culling manager.

#include <memory>
#include <vector>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class CullingGroup;
class ParticleSystem;
class Renderer;
struct CullingGroupEvent;
}  // namespace engine

class ParticleCulling : public engine::Cloneable<ParticleCulling> {
public:
    ParticleCulling();
    ParticleCulling(const ParticleCulling& other);
    ~ParticleCulling() override;

    float cullingRadius = 10.0f;
    engine::ParticleSystem* target = nullptr;
    bool isMoving = true;
    std::vector<engine::Renderer*> particleRenderers;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Moves the sphere to the object's position.
    void RefreshSpherePosition();
    engine::CullingGroup* cullingGroup() const { return cullingGroup_.get(); }
    // Visible, or not set up yet.
    bool isVisible() const { return visible_; }

private:
    void OnStateChanged(const engine::CullingGroupEvent& event);
    void ReleaseGroup();

    engine::Transform* cachedTransfrom_ = nullptr;
    std::unique_ptr<engine::CullingGroup> cullingGroup_;
    bool registered_ = false;
    bool visible_ = true;
};

// The one component that moves the spheres of the moving culling effects each frame.
class ParticleCullingManager : public engine::Component {
public:
    // The manager, made on first use on an object kept across scene loads.
    static ParticleCullingManager* instance();
    static ParticleCullingManager* existingInstance();
    static void AddParticleCulling(ParticleCulling* culling);
    // When the last one goes, the manager's object is destroyed.
    static void RemoveParticleCulling(ParticleCulling* culling);

    void Update() override;
    void OnDestroy() override;

    const std::vector<ParticleCulling*>& particleCullings() const { return particleCullings_; }

private:
    std::vector<ParticleCulling*> particleCullings_;
};

}  // namespace brenmoor

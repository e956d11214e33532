#pragma once
// A pool of one particle effect: a borrowed effect is placed by its borrower, plays on
// activation and returns itself when it stops; a returned effect is stopped, cleared and
// parked inactive.

#include <memory>

#include "core/collections/ObjectPool.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "simulation/models/EntityViews.h"

namespace brenmoor {

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine
class ObjectTemplate;
class ParticleSystemPool;

// On a pooled effect: gives it back to its pool when the effect stops.
class ParticleSystemPoolCallback : public engine::Component {
public:
    ParticleSystemPool* particleSystemPool = nullptr;
    engine::ParticleSystem* particleSystem = nullptr;
    // Set while the effect waits in the pool, so stopping it there returns nothing.
    bool inPool = false;

    void Bind(ParticleSystemPool& pool, engine::ParticleSystem& system);
    void OnStopped();

private:
    engine::Subscription stopped_;
};

class ParticleSystemPool final : public ObjectPool<engine::ParticleSystem*>, public ICollectEffectPool {
public:
    // No template: the pool hands out none.
    ParticleSystemPool(const ObjectTemplate* prefab, engine::Transform* parent);
    // A template the pool keeps as long as it needs it.
    ParticleSystemPool(std::shared_ptr<const ObjectTemplate> prefab, engine::Transform* parent);
    ~ParticleSystemPool() override;

    const ObjectTemplate* prefab() const { return prefab_; }

protected:
    engine::ParticleSystem* CreateNewObject() override;
    void DestroyObject(engine::ParticleSystem*& obj) override;
    void ActivateObject(engine::ParticleSystem*& obj) override;
    void DeactivateObject(engine::ParticleSystem*& obj) override;

private:
    std::shared_ptr<const ObjectTemplate> heldPrefab_;
    const ObjectTemplate* prefab_;
    engine::Transform* parent_;
};

}  // namespace brenmoor

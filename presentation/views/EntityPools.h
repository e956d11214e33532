/*
 * Declares pools that derive from ObjectPool and override its four protected hooks, so users go
 * through the base class to borrow and return. Descriptions, network time, grid references and
 * parents are held as plain pointers that the pools don't own, so they must outlive the pool.
 * Templates are either copied into the pool or asked of a preloader at each creation, and in the
 * second case the preloader must live on as well. DeathCoinsPool is the one pool that contains
 * other coin pools.
 */
#pragma once
// The pools of the arena's entity views. Each says how one view is made (with its model),
// activated, parked and destroyed; the owning managers borrow and return them. A pool whose
// template is missing hands out none.

#include <memory>
#include <optional>
#include <string>

#include "core/collections/ObjectPool.h"
#include "presentation/assets/AssetTypes.h"
#include "simulation/level/GroundMaps.h"

namespace brenmoor {

namespace engine {
class Transform;
}
class DeathCoins;
class FireBallDescription;
class FireBallPreloader;
class FireBallView;
class Grid2DMaxRadiusReference;
class GroundMapBuffers;
class INetworkTime;
class KillCoinDescription;
class KillCoinPreloader;
class KillCoinView;
class ObjectTemplate;
class ParticleSystemPool;
class PelletDescription;
class PelletView;
class PowerUpCritterDescription;
class PowerUpCritterPreloader;
class PowerUpCritterView;
class VisibilityChecker;

// Pellets of one description. They are created without a parent and return to that state when
// deactivated.
class PelletPool final : public ObjectPool<PelletView*> {
public:
    PelletPool(const PelletDescription& description, const ObjectTemplate* prefab,
               Grid2DMaxRadiusReference* gridReference, bool online);
    ~PelletPool() override;

    const PelletDescription& description() const { return *description_; }
    // Empty when the pool was made without a template; otherwise the template's name, which is
    // also given to every pellet model.
    const std::string& prefabName() const { return prefabName_; }

protected:
    PelletView* CreateNewObject() override;
    void DestroyObject(PelletView*& obj) override;
    void ActivateObject(PelletView*& obj) override;
    void DeactivateObject(PelletView*& obj) override;

private:
    // Taken from a reference, so never null; each new model is built from the same description.
    const PelletDescription* description_;
    // A copy of the template's address: the loader that made it may be gone before the pool.
    std::optional<ObjectTemplate> prefab_;
    std::string prefabName_;
    Grid2DMaxRadiusReference* gridReference_;
    // Fixed for the life of the pool and passed on to each pellet model.
    bool online_;
};

// Kill coins of one description, together with the pool of effects for their collection.
class KillCoinPool final : public ObjectPool<KillCoinView*> {
public:
    KillCoinPool(const KillCoinDescription& description, Grid2DMaxRadiusReference* gridReference,
                 engine::Transform* parent, const KillCoinPreloader* preloader);
    ~KillCoinPool() override;

    const KillCoinDescription& description() const { return *description_; }
    // Always there, since the constructor makes it even without a preloader; it then has a null
    // template.
    ParticleSystemPool& killCoinCollectedEffectPool() { return *collectedEffectPool_; }

protected:
    KillCoinView* CreateNewObject() override;
    void DestroyObject(KillCoinView*& obj) override;
    void ActivateObject(KillCoinView*& obj) override;
    void DeactivateObject(KillCoinView*& obj) override;

private:
    const KillCoinDescription* description_;
    Grid2DMaxRadiusReference* gridReference_;
    engine::Transform* parent_;
    // May be null, in which case CreateNewObject returns null.
    const KillCoinPreloader* preloader_;
    // Owned here and lent to every view as a plain pointer, so no view may use it after the pool
    // is gone.
    std::unique_ptr<ParticleSystemPool> collectedEffectPool_;
};

// Critters of one description, all created under the same container.
class PowerUpCritterPool final : public ObjectPool<PowerUpCritterView*> {
public:
    PowerUpCritterPool(const PowerUpCritterDescription& description, engine::Transform* container,
                       const GroundMapBuffers* groundMapBuffers, Grid2DMaxRadiusReference* gridReference,
                       const INetworkTime& networkTime, const PowerUpCritterPreloader* preloader);
    ~PowerUpCritterPool() override;

    const PowerUpCritterDescription& description() const { return *description_; }
    // The preloader given at construction, possibly null. The pool doesn't own it.
    const PowerUpCritterPreloader* preloader() const { return preloader_; }

protected:
    PowerUpCritterView* CreateNewObject() override;
    void DestroyObject(PowerUpCritterView*& obj) override;
    void ActivateObject(PowerUpCritterView*& obj) override;
    void DeactivateObject(PowerUpCritterView*& obj) override;

private:
    const PowerUpCritterDescription* description_;
    engine::Transform* container_;
    const GroundMapBuffers* groundMapBuffers_;
    Grid2DMaxRadiusReference* gridReference_;
    // Comes in as a reference and is kept as a pointer, so it can be dereferenced without a check
    // when a model is made.
    const INetworkTime* networkTime_;
    const PowerUpCritterPreloader* preloader_;
};

// Fire balls of one description. Their views also receive the visibility checker and the
// preloader, so both have to outlive the views and not just the creation call.
class FireBallPool final : public ObjectPool<FireBallView*> {
public:
    FireBallPool(const FireBallDescription& description, engine::Transform* container, const GroundMaps& groundMaps,
                 Grid2DMaxRadiusReference* gridReference, const INetworkTime& networkTime,
                 VisibilityChecker* visibilityChecker, FireBallPreloader* preloader);
    ~FireBallPool() override;

    const FireBallDescription& description() const { return *description_; }

protected:
    FireBallView* CreateNewObject() override;
    void DestroyObject(FireBallView*& obj) override;
    void ActivateObject(FireBallView*& obj) override;
    void DeactivateObject(FireBallView*& obj) override;

private:
    const FireBallDescription* description_;
    engine::Transform* container_;
    // Held by value, so the GroundMaps object passed to the constructor needn't outlive the pool.
    GroundMaps groundMaps_;
    Grid2DMaxRadiusReference* gridReference_;
    const INetworkTime* networkTime_;
    VisibilityChecker* visibilityChecker_;
    // Not const, unlike the preloaders of the other pools, because the views are given this same
    // pointer.
    FireBallPreloader* preloader_;
};

// One coin of a kill burst, by its transform.
class DeathCoinPool final : public ObjectPool<engine::Transform*> {
public:
    // The template may be null; the pool then creates nothing. The parent is where coins are
    // created and where they return after a flight.
    DeathCoinPool(const ObjectTemplate* prefab, engine::Transform* parent);
    ~DeathCoinPool() override;

protected:
    engine::Transform* CreateNewObject() override;
    void DestroyObject(engine::Transform*& obj) override;
    void ActivateObject(engine::Transform*& obj) override;
    void DeactivateObject(engine::Transform*& obj) override;

private:
    // A copy of the template's address: the loader that made it may be gone before the pool.
    std::optional<ObjectTemplate> prefab_;
    // Needed beyond creation: DeactivateObject puts the coin back under it, since a flight moves
    // the coin to another parent.
    engine::Transform* parent_;
};

// Whole bursts, plus the coin and effect pools that they share.
class DeathCoinsPool final : public ObjectPool<DeathCoins*> {
public:
    // Reads the burst template's coin and effect templates from one burst made at once, which
    // then waits in the pool.
    DeathCoinsPool(const ObjectTemplate* prefab, engine::Transform* parent);
    ~DeathCoinsPool() override;

    // This and the two getters below return null if the first burst couldn't be made in the
    // constructor.
    ParticleSystemPool* collectEffectPool() const { return collectEffectPool_.get(); }
    DeathCoinPool* deathCoinPool() const { return deathCoinPool_.get(); }
    DeathCoinPool* killCoinPool() const { return killCoinPool_.get(); }

protected:
    DeathCoins* CreateNewObject() override;
    void DestroyObject(DeathCoins*& obj) override;
    void ActivateObject(DeathCoins*& obj) override;
    void DeactivateObject(DeathCoins*& obj) override;

private:
    // Makes a burst without giving it pools. The constructor needs that step alone, because the
    // pools are built from what the first burst contains; CreateNewObject adds SetPools to it.
    DeathCoins* Instantiate();

    // A copy of the template's address: the loader that made it may be gone before the pool.
    std::optional<ObjectTemplate> prefab_;
    engine::Transform* parent_;
    // The templates are declared ahead of the pools built from them, and members are destroyed in
    // reverse order, so each template outlives its pool.
    std::unique_ptr<const ObjectTemplate> coinTemplate_;
    std::unique_ptr<const ObjectTemplate> killCoinTemplate_;
    std::unique_ptr<const ObjectTemplate> particlesTemplate_;
    // Bursts hold plain pointers to these three pools. The destructor calls Dispose while they
    // still exist.
    std::unique_ptr<ParticleSystemPool> collectEffectPool_;
    std::unique_ptr<DeathCoinPool> deathCoinPool_;
    std::unique_ptr<DeathCoinPool> killCoinPool_;
};

}  // namespace brenmoor

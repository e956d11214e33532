#pragma once
// The preloaders of the power-ups a snake holds (made by each power-up description's
// CreatePreloader) and of the fire ball the fire-ball power-up shoots.
#include <map>
#include <memory>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "presentation/preload/BasePreloader.h"

namespace brenmoor {

namespace engine {
class AudioClip;
}
class ObjectTemplate;

// Loads the held power-up's view template; each subclass initialises after its own loads.
class PowerUpPreloader : public BasePreloader {
public:
    std::vector<AssetOperationHandle> operations() const override { return {prefabOperation}; }
    const ObjectTemplate* prefab() const { return ResultOf<ObjectTemplate>(prefabOperation); }

    const PowerUpDescription& description;
    AssetOperationHandle prefabOperation;

protected:
    explicit PowerUpPreloader(const PowerUpDescription& powerUpDescription);
};

class FireBallPreloader final : public BasePreloader {
public:
    // Fails with the type's name when the description lists an impact type twice.
    explicit FireBallPreloader(const FireBallDescription& description);

    std::vector<AssetOperationHandle> operations() const override;
    const ObjectTemplate* prefab() const { return ResultOf<ObjectTemplate>(prefabOperation); }
    engine::AudioClip* startSound() const { return ResultOf<engine::AudioClip>(startSoundOperation); }
    engine::AudioClip* loopSound() const { return ResultOf<engine::AudioClip>(loopSoundOperation); }
    engine::AudioClip* impactBodySound() const { return ResultOf<engine::AudioClip>(impactBodySoundOperation); }
    engine::AudioClip* impactHeadSound() const { return ResultOf<engine::AudioClip>(impactHeadSoundOperation); }
    engine::AudioClip* disappearSound() const { return ResultOf<engine::AudioClip>(disappearSoundOperation); }
    // Throws std::out_of_range for a type the description does not list.
    const ObjectTemplate* GetImpactPrefab(FireBallImpactType impactType) const;

    AssetOperationHandle startSoundOperation;
    AssetOperationHandle loopSoundOperation;
    AssetOperationHandle impactBodySoundOperation;
    AssetOperationHandle impactHeadSoundOperation;
    AssetOperationHandle disappearSoundOperation;
    AssetOperationHandle prefabOperation;
    std::map<FireBallImpactType, AssetOperationHandle> impactPrefabs;

private:
    // The impact templates in the description's order.
    std::vector<FireBallImpactType> impactOrder_;
};

class FireBallPowerUpPreloader final : public PowerUpPreloader {
public:
    explicit FireBallPowerUpPreloader(const FireBallPowerUpDescription& description);
    ~FireBallPowerUpPreloader() override;

    std::vector<AssetOperationHandle> operations() const override;
    void Destroy() override;
    bool hasError() const override;
    const ObjectTemplate* fireBallFiredEffect() const { return ResultOf<ObjectTemplate>(fireBallFiredEffectOperation); }
    FireBallPreloader* fireballPreloader() const { return fireBallPreloader_.get(); }

    AssetOperationHandle fireBallFiredEffectOperation;

protected:
    bool IsLoadedCore() const override;
    bool IsReadyCore() const override;

private:
    std::unique_ptr<FireBallPreloader> fireBallPreloader_;
    engine::Subscription fireBallReady_;
};

class GhostPowerUpPreloader final : public PowerUpPreloader {
public:
    explicit GhostPowerUpPreloader(const GhostPowerUpDescription& description);

    std::vector<AssetOperationHandle> operations() const override;
    const ObjectTemplate* ghostPrefab() const { return ResultOf<ObjectTemplate>(ghostPrefabOperation); }
    const ObjectTemplate* snakeHeadDisappearEffect() const {
        return ResultOf<ObjectTemplate>(snakeHeadDisappearEffectPrefabOperation);
    }
    const ObjectTemplate* snakeBodySegmentDisappearEffect() const {
        return ResultOf<ObjectTemplate>(snakeBodySegmentDisappearEffectOperation);
    }
    engine::AudioClip* startSound() const { return ResultOf<engine::AudioClip>(startSoundOperation); }
    engine::AudioClip* loopSound() const { return ResultOf<engine::AudioClip>(loopSoundOperation); }
    engine::AudioClip* speedSound() const { return ResultOf<engine::AudioClip>(speedSoundOperation); }
    engine::AudioClip* endSound() const { return ResultOf<engine::AudioClip>(endSoundOperation); }

    AssetOperationHandle ghostPrefabOperation;
    AssetOperationHandle snakeHeadDisappearEffectPrefabOperation;
    AssetOperationHandle snakeBodySegmentDisappearEffectOperation;
    AssetOperationHandle startSoundOperation;
    AssetOperationHandle loopSoundOperation;
    AssetOperationHandle speedSoundOperation;
    AssetOperationHandle endSoundOperation;
};

// Also the magnet bomb's preloader. The two sounds are optional: a sound with no reference is
// not loaded, cannot hold the preloader back and answers none.
class MagnetPowerUpPreloader final : public PowerUpPreloader {
public:
    explicit MagnetPowerUpPreloader(const MagnetPowerUpDescription& description);

    std::vector<AssetOperationHandle> operations() const override;
    const ObjectTemplate* effect() const { return ResultOf<ObjectTemplate>(effectPrefabOperation); }
    engine::AudioClip* startSound() const { return ResultOf<engine::AudioClip>(startSoundOperation); }
    engine::AudioClip* loopSound() const { return ResultOf<engine::AudioClip>(loopSoundOperation); }

    AssetOperationHandle effectPrefabOperation;
    AssetOperationHandle startSoundOperation;  // empty when not configured
    AssetOperationHandle loopSoundOperation;   // empty when not configured
};

}  // namespace brenmoor

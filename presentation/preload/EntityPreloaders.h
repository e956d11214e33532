#pragma once
// The preloaders of the arena's entities: pellets, kill coins and power-up critters. Each
// loads its description's templates (T) and sounds (S) in its constructor; each accessor
// answers the result of one handle (none until it has completed, and none on failure).
#include <vector>

#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "presentation/preload/BasePreloader.h"

namespace brenmoor {

namespace engine {
class AudioClip;
}
class ObjectTemplate;

class PelletPreloader final : public BasePreloader {
public:
    explicit PelletPreloader(const PelletDescription& description);

    std::vector<AssetOperationHandle> operations() const override;
    // The loaded templates in list order (none in place of a failed one).
    std::vector<const ObjectTemplate*> prefabs() const;
    engine::AudioClip* appearSound() const { return ResultOf<engine::AudioClip>(appearSoundOperation); }
    engine::AudioClip* pickupSound() const { return ResultOf<engine::AudioClip>(pickupSoundOperation); }

    const PelletDescription& description;
    std::vector<AssetOperationHandle> pelletOperations;
    AssetOperationHandle appearSoundOperation;
    AssetOperationHandle pickupSoundOperation;
};

class KillCoinPreloader final : public BasePreloader {
public:
    explicit KillCoinPreloader(const KillCoinDescription& description);

    std::vector<AssetOperationHandle> operations() const override;
    const ObjectTemplate* prefab() const { return ResultOf<ObjectTemplate>(prefabOperation); }
    const ObjectTemplate* collectPrefab() const { return ResultOf<ObjectTemplate>(collectPrefabOperation); }
    engine::AudioClip* appearSound() const { return ResultOf<engine::AudioClip>(appearSoundOperation); }
    engine::AudioClip* collectSound() const { return ResultOf<engine::AudioClip>(collectSoundOperation); }

    AssetOperationHandle appearSoundOperation;
    AssetOperationHandle collectPrefabOperation;
    AssetOperationHandle collectSoundOperation;
    AssetOperationHandle prefabOperation;
};

class PowerUpCritterPreloader final : public BasePreloader {
public:
    explicit PowerUpCritterPreloader(const PowerUpCritterDescription& description);

    std::vector<AssetOperationHandle> operations() const override;
    const ObjectTemplate* prefab() const { return ResultOf<ObjectTemplate>(prefabOperation); }
    const ObjectTemplate* pickUpPrefab() const { return ResultOf<ObjectTemplate>(pickUpPrefabOperation); }
    engine::AudioClip* pickUpSound() const { return ResultOf<engine::AudioClip>(pickUpSoundOperation); }
    const ObjectTemplate* powerUpPrefab() const { return ResultOf<ObjectTemplate>(powerUpPrefabOperation); }
    // The critter's power-up: a description, available at once.
    const PowerUpDescription* powerUpDescription() const { return description.powerUpDescription; }

    const PowerUpCritterDescription& description;
    AssetOperationHandle prefabOperation;
    AssetOperationHandle powerUpPrefabOperation;
    AssetOperationHandle pickUpPrefabOperation;
    AssetOperationHandle pickUpSoundOperation;
};

}  // namespace brenmoor

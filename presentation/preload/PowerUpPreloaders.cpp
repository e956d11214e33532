/*
 * Starts the loads of the power-ups and of the fire ball that one of them holds. The
 * PowerUpPreloader constructor loads only the common prefab; a concrete constructor adds its own
 * loads and calls Initialize() last, and its operations() has to list the common handle beside its
 * own. The fire-ball power-up keeps a separate FireBallPreloader and counts as loaded or ready
 * only when both are. The magnet's sounds are optional and stay out of its list when they were not
 * loaded.
 */
#include "presentation/preload/PowerUpPreloaders.h"

#include <stdexcept>
#include <string>

#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

PowerUpPreloader::PowerUpPreloader(const PowerUpDescription& powerUpDescription) : description(powerUpDescription) {
    prefabOperation = LoadReference(description.prefabReference, AssetType::ObjectTemplate);
}

FireBallPreloader::FireBallPreloader(const FireBallDescription& description) {
    prefabOperation = LoadReference(description.prefabReference, AssetType::ObjectTemplate);
    startSoundOperation = LoadReference(description.startSoundReference, AssetType::AudioClip);
    loopSoundOperation = LoadReference(description.loopSoundReference, AssetType::AudioClip);
    impactBodySoundOperation = LoadReference(description.impactBodySoundReference, AssetType::AudioClip);
    impactHeadSoundOperation = LoadReference(description.impactHeadSoundReference, AssetType::AudioClip);
    disappearSoundOperation = LoadReference(description.disappearSoundReference, AssetType::AudioClip);
    for (const FireBallImpactPrefab& impact : description.impactPrefabs) {
        // Tested before the load, so a repeated type does not start a second one. Without the
        // test, emplace would keep the first entry and drop the new handle.
        if (impactPrefabs.count(impact.type) != 0) {
            // The handles started so far are released by the base's destructor.
            throw std::invalid_argument("The fire ball description " + std::to_string(description.id) +
                                        " lists the impact type " + std::string(engine::EnumName(impact.type)) +
                                        " twice");
        }
        impactPrefabs.emplace(impact.type, LoadReference(impact.prefabReference, AssetType::ObjectTemplate));
        // Records the order of the description's list, which operations() follows after the six
        // fixed handles: two impacts make 6 + 2 = 8.
        impactOrder_.push_back(impact.type);
    }
    Initialize();
}

std::vector<AssetOperationHandle> FireBallPreloader::operations() const {
    std::vector<AssetOperationHandle> all{prefabOperation,          startSoundOperation,      loopSoundOperation,
                                          impactBodySoundOperation, impactHeadSoundOperation, disappearSoundOperation};
    for (FireBallImpactType type : impactOrder_) all.push_back(impactPrefabs.at(type));
    return all;
}

// Throws for a type the description did not list; for a listed one the answer is whatever its
// handle's load produced.
const ObjectTemplate* FireBallPreloader::GetImpactPrefab(FireBallImpactType impactType) const {
    auto it = impactPrefabs.find(impactType);
    if (it == impactPrefabs.end())
        throw std::out_of_range("The fire ball lists no impact of type " + std::string(engine::EnumName(impactType)));
    return ResultOf<ObjectTemplate>(it->second);
}

FireBallPowerUpPreloader::FireBallPowerUpPreloader(const FireBallPowerUpDescription& fireBallPowerUp)
    : PowerUpPreloader(fireBallPowerUp) {
    fireBallFiredEffectOperation =
        LoadReference(fireBallPowerUp.fireBallFiredEffectPrefabReference, AssetType::ObjectTemplate);
    if (fireBallPowerUp.fireBallDescription == nullptr)
        throw std::invalid_argument("The fire-ball power-up " + std::to_string(fireBallPowerUp.id) +
                                    " names no fire ball");
    // Has to exist before Initialize(), as the overrides below dereference it unchecked.
    fireBallPreloader_ = std::make_unique<FireBallPreloader>(*fireBallPowerUp.fireBallDescription);
    // The fire ball can become ready after the power-up's own two prefabs, so its event tries the
    // ready step again. Unsubscribing first keeps the handler to a single run.
    fireBallReady_ = fireBallPreloader_->ReadyEvent.Subscribe([this](BasePreloader*) {
        fireBallReady_.Unsubscribe();
        TrySetReady();
    });
    Initialize();
}

FireBallPowerUpPreloader::~FireBallPowerUpPreloader() = default;

// Lists only the handles held here. The fire ball reports its own through its own operations(), so
// the state checks below have to ask both preloaders.
std::vector<AssetOperationHandle> FireBallPowerUpPreloader::operations() const {
    return {prefabOperation, fireBallFiredEffectOperation};
}

bool FireBallPowerUpPreloader::IsLoadedCore() const {
    return BasePreloader::IsLoadedCore() && fireBallPreloader_->isLoaded();
}

// The ready flag alone says nothing about the fire ball, so both halves are needed.
bool FireBallPowerUpPreloader::IsReadyCore() const { return ready && fireBallPreloader_->isReady(); }

bool FireBallPowerUpPreloader::hasError() const { return BasePreloader::hasError() || fireBallPreloader_->hasError(); }

// The nested preloader is a member of this class only, so it has to be destroyed here besides the
// base's part.
void FireBallPowerUpPreloader::Destroy() {
    BasePreloader::Destroy();
    fireBallPreloader_->Destroy();
}

GhostPowerUpPreloader::GhostPowerUpPreloader(const GhostPowerUpDescription& ghost) : PowerUpPreloader(ghost) {
    ghostPrefabOperation = LoadReference(ghost.ghostPrefabReference, AssetType::ObjectTemplate);
    snakeHeadDisappearEffectPrefabOperation =
        LoadReference(ghost.snakeHeadDisappearEffectPrefabReference, AssetType::ObjectTemplate);
    snakeBodySegmentDisappearEffectOperation =
        LoadReference(ghost.snakeBodySegmentDisappearEffectReference, AssetType::ObjectTemplate);
    startSoundOperation = LoadReference(ghost.startSoundReference, AssetType::AudioClip);
    loopSoundOperation = LoadReference(ghost.loopSoundReference, AssetType::AudioClip);
    speedSoundOperation = LoadReference(ghost.speedSoundReference, AssetType::AudioClip);
    endSoundOperation = LoadReference(ghost.endSoundReference, AssetType::AudioClip);
    Initialize();
}

// The first handle was started by the PowerUpPreloader constructor, the others by this class's; a
// load added there needs an entry here too.
std::vector<AssetOperationHandle> GhostPowerUpPreloader::operations() const {
    return {prefabOperation,
            ghostPrefabOperation,
            snakeHeadDisappearEffectPrefabOperation,
            snakeBodySegmentDisappearEffectOperation,
            startSoundOperation,
            loopSoundOperation,
            speedSoundOperation,
            endSoundOperation};
}

MagnetPowerUpPreloader::MagnetPowerUpPreloader(const MagnetPowerUpDescription& magnet) : PowerUpPreloader(magnet) {
    effectPrefabOperation = LoadReference(magnet.effectPrefabReference, AssetType::ObjectTemplate);
    // A magnet may come without this sound: an invalid key starts no load and leaves the handle
    // without an operation.
    if (AssetReferenceLoader::RuntimeKeyIsValid(magnet.startSoundReference))
        startSoundOperation = LoadReference(magnet.startSoundReference, AssetType::AudioClip);
    if (AssetReferenceLoader::RuntimeKeyIsValid(magnet.loopSoundReference))
        loopSoundOperation = LoadReference(magnet.loopSoundReference, AssetType::AudioClip);
    Initialize();
}

std::vector<AssetOperationHandle> MagnetPowerUpPreloader::operations() const {
    std::vector<AssetOperationHandle> all{prefabOperation, effectPrefabOperation};
    // A handle that was never loaded has no operation and is skipped. With only the loop sound
    // set, the list holds the prefab, the effect and the loop sound, three handles in all.
    if (startSoundOperation.Operation() != nullptr) all.push_back(startSoundOperation);
    if (loopSoundOperation.Operation() != nullptr) all.push_back(loopSoundOperation);
    return all;
}

}  // namespace brenmoor

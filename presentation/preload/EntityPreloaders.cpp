/*
 * Starts the loads for pellets, kill coins and power-up critters and exposes their handles to the
 * base class. LoadReference records each valid handle with the base, which releases it; the named
 * members are copies used to look up results. The base walks operations() to listen for completion
 * and to decide whether everything is loaded, so a handle left out of that list would not be
 * waited for.
 */
#include "presentation/preload/EntityPreloaders.h"

namespace brenmoor {

PelletPreloader::PelletPreloader(const PelletDescription& pelletDescription) : description(pelletDescription) {
    for (const std::string& reference : description.prefabReferences)
        pelletOperations.push_back(LoadReference(reference, AssetType::ObjectTemplate));
    appearSoundOperation = LoadReference(description.appearSoundReference, AssetType::AudioClip);
    pickupSoundOperation = LoadReference(description.pickUpSoundReference, AssetType::AudioClip);
    // Has to come last: it calls the virtual operations(), which needs this class's handles
    // already filled in. The base constructor could not make this call, since the override is not
    // reachable there.
    Initialize();
}

std::vector<AssetOperationHandle> PelletPreloader::operations() const {
    std::vector<AssetOperationHandle> all{appearSoundOperation, pickupSoundOperation};
    all.insert(all.end(), pelletOperations.begin(), pelletOperations.end());
    return all;
}

std::vector<const ObjectTemplate*> PelletPreloader::prefabs() const {
    std::vector<const ObjectTemplate*> loaded;
    loaded.reserve(pelletOperations.size());
    // A failed load keeps its place as null, so indexes still match prefabReferences; callers
    // check each entry.
    for (const AssetOperationHandle& handle : pelletOperations) loaded.push_back(ResultOf<ObjectTemplate>(handle));
    return loaded;
}

KillCoinPreloader::KillCoinPreloader(const KillCoinDescription& description) {
    appearSoundOperation = LoadReference(description.appearSoundReference, AssetType::AudioClip);
    collectPrefabOperation = LoadReference(description.collectPrefabReference, AssetType::ObjectTemplate);
    collectSoundOperation = LoadReference(description.collectSoundReference, AssetType::AudioClip);
    prefabOperation = LoadReference(description.prefabReference, AssetType::ObjectTemplate);
    Initialize();
}

std::vector<AssetOperationHandle> KillCoinPreloader::operations() const {
    return {appearSoundOperation, collectSoundOperation, collectPrefabOperation, prefabOperation};
}

PowerUpCritterPreloader::PowerUpCritterPreloader(const PowerUpCritterDescription& critterDescription)
    : description(critterDescription) {
    // Reads through the stored reference, so the description has to outlive this preloader.
    prefabOperation = LoadReference(description.prefabReference, AssetType::ObjectTemplate);
    pickUpPrefabOperation = LoadReference(description.pickUpPrefabReference, AssetType::ObjectTemplate);
    pickUpSoundOperation = LoadReference(description.pickUpSoundReference, AssetType::AudioClip);
    // A critter may have no power-up; its handle then keeps its default value.
    if (description.powerUpDescription != nullptr)
        powerUpPrefabOperation =
            LoadReference(description.powerUpDescription->prefabReference, AssetType::ObjectTemplate);
    Initialize();
}

std::vector<AssetOperationHandle> PowerUpCritterPreloader::operations() const {
    return {prefabOperation, powerUpPrefabOperation, pickUpPrefabOperation, pickUpSoundOperation};
}

}  // namespace brenmoor

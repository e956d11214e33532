#include "presentation/camera/GameCameraConfiguration.h"

namespace brenmoor {

void GameCameraConfigurationLoader::Start() {
    // Nothing is kept of the request: the new object holds its own handle.
    (void)AssetReferenceExtensions::InstantiateReferenceAsync(assetReference, nullptr, false);
}

}  // namespace brenmoor

#include "presentation/camera/GameCameraConfiguration.h"

#include "engine/GameObject.h"
#include "presentation/obstacles/CameraObstaclesTransparency.h"

namespace brenmoor {

void GameCameraConfigurationLoader::Start() {
    // Nothing is kept of the request: the new object holds its own handle.
    (void)AssetReferenceExtensions::InstantiateReferenceAsync(assetReference, nullptr, false);
}

void AddCameraObstaclesTransparency(engine::GameObject& cameraRoot) {
    cameraRoot.AddComponent<CameraObstaclesTransparency>();
}

}  // namespace brenmoor

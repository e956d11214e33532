#pragma once
// The asset manager over the engine's loading by address. Scene loads only, for now.
#include "presentation/assets/IAssetManager.h"

namespace brenmoor {

class AssetManager final : public IAssetManager {
public:
    std::shared_ptr<IAssetRequest> LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode) override;
};

}  // namespace brenmoor

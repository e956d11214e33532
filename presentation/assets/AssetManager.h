#pragma once
// The asset manager over the current content store. It keeps no state.
#include "presentation/assets/IAssetManager.h"

namespace brenmoor {

class AssetManager final : public IAssetManager {
public:
    void LoadScene(const std::string& sceneName) override;
    std::shared_ptr<IAssetRequest> LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode) override;
    engine::GameObject* InstantiateGameObject(const std::string& name, engine::Transform* parent = nullptr,
                                              bool worldPositionStays = false) override;
    std::shared_ptr<IAssetRequestT<engine::GameObject>> InstantiateAsync(const std::string& name,
                                                                         engine::Transform* parent = nullptr,
                                                                         bool worldPositionStays = false) override;
    using IAssetManager::InstantiateGameObject;

    // Scene loads ask for this priority and for activation on load.
    static constexpr int SCENE_LOAD_PRIORITY = 100;

protected:
    AssetOperationHandle LoadAssetHandle(const std::string& name, AssetType type) override;
    AssetOperationHandle StartAssetLoad(const std::string& name, AssetType type) override;
};

}  // namespace brenmoor

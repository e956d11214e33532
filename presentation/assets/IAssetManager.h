#pragma once
// Loading content by name: the asset manager's face. Names become catalogue addresses by AssetBundleUtils' rule. Main
// thread only.
#include <memory>
#include <string>

#include "engine/Scene.h"
#include "presentation/assets/AddressableAssetRequest.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/assets/IAssetRequest.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class IAssetManager {
public:
    virtual ~IAssetManager() = default;

    // Blocks until the scene has loaded in single mode.
    virtual void LoadScene(const std::string& sceneName) = 0;
    virtual std::shared_ptr<IAssetRequest> LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode) = 0;

    // Blocks until loaded; the asset stays loaded for the rest of the run. Throws
    // AssetNotFoundException (message: the name) when there is no result.
    template <typename T>
    T* LoadAsset(const std::string& name) {
        return LoadAssetHandle(name, AssetTypeOf<T>()).template Result<T>();
    }
    template <typename T>
    std::shared_ptr<IAssetRequestT<T>> LoadAssetAsync(const std::string& name);

    // Blocks until instantiated under `parent`; destroying the object releases its handle.
    // Throws AssetNotFoundException when there is no such template.
    virtual engine::GameObject* InstantiateGameObject(const std::string& name, engine::Transform* parent = nullptr,
                                                      bool worldPositionStays = false) = 0;
    // The component T of the new object (none when it has none).
    template <typename T>
    T* InstantiateGameObject(const std::string& name, engine::Transform* parent = nullptr,
                             bool worldPositionStays = false);
    // The caller owns the request's handle (nothing is attached to the object).
    virtual std::shared_ptr<IAssetRequestT<engine::GameObject>> InstantiateAsync(const std::string& name,
                                                                                 engine::Transform* parent = nullptr,
                                                                                 bool worldPositionStays = false) = 0;

protected:
    // The untyped slots behind the typed calls.
    // Loads and waits; throws AssetNotFoundException when there is no result.
    virtual AssetOperationHandle LoadAssetHandle(const std::string& name, AssetType type) = 0;
    // Starts the load without waiting.
    virtual AssetOperationHandle StartAssetLoad(const std::string& name, AssetType type) = 0;
};

}  // namespace brenmoor

#include "engine/GameObject.h"

namespace brenmoor {

template <typename T>
std::shared_ptr<IAssetRequestT<T>> IAssetManager::LoadAssetAsync(const std::string& name) {
    return AddressableAssetRequestT<T>::Create(StartAssetLoad(name, AssetTypeOf<T>()));
}

template <typename T>
T* IAssetManager::InstantiateGameObject(const std::string& name, engine::Transform* parent, bool worldPositionStays) {
    engine::GameObject* object = InstantiateGameObject(name, parent, worldPositionStays);
    return object == nullptr ? nullptr : object->GetComponent<T>();
}

}  // namespace brenmoor

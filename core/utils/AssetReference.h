#pragma once
// An asset named by address. Its runtime key is valid when the address is set.
// Loading through the reference remembers the load, so that a later load of
// the same reference acquires it once more instead of starting another.

#include <memory>
#include <string>
#include <utility>

#include "core/utils/AsyncOperationAction.h"
#include "engine/AssetStore.h"
#include "engine/Templates.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string address) : m_Address(std::move(address)) {}
    virtual ~AssetReference() = default;

    const std::string& RuntimeKey() const { return m_Address; }
    bool RuntimeKeyIsValid() const { return !m_Address.empty(); }
    // The reference's kind, as errors name it.
    virtual const char* TypeName() const { return "AssetReference"; }

    // The load this reference started, while some acquisition of it is unreleased.
    bool IsValid() const { return m_Operation != nullptr && m_Operation->referenceCount() > 0; }
    const std::shared_ptr<engine::AssetOperation>& OperationHandle() const { return m_Operation; }

    // Starts an asynchronous load through the reference and remembers it.
    engine::AssetHandle LoadAssetAsync();
    // Starts an asynchronous instantiation of the referenced template under `parent`.
    std::shared_ptr<engine::InstantiateOperation> InstantiateAsync(engine::Transform* parent);

private:
    std::string m_Address;
    std::shared_ptr<engine::AssetOperation> m_Operation;
};

// Sprite and texture references name their kind in errors.
class AssetReferenceSprite : public AssetReference {
public:
    using AssetReference::AssetReference;
    const char* TypeName() const override { return "AssetReferenceSprite"; }
};

class AssetReferenceExtensions {
public:
    // The reference's remembered load acquired once more, or a new load.
    static engine::AssetHandle GetValidOperationHandle(AssetReference& assetReference);
    // Blocks until the asset is ready; an empty handle when the key is not valid.
    // The caller holds the returned acquisition (Result() is the asset).
    static engine::AssetHandle LoadAssetSync(AssetReference& assetReference);
    // The handle, without waiting (preloaders collect these).
    static engine::AssetHandle LoadReferenceAsync(AssetReference& assetReference);
    // Starts the instantiation; the new object releases the handle when it is
    // destroyed. An invalid key gives an empty handle and creates nothing.
    static std::shared_ptr<engine::InstantiateOperation> InstantiateReferenceAsync(AssetReference& assetReference,
                                                                                   engine::Transform* parent,
                                                                                   bool instantiateInWorldSpace);
    // The instantiation done at once; null for an invalid key.
    static engine::GameObject* InstantiateSync(AssetReference& assetReference, engine::Transform* parent,
                                               bool instantiateInWorldSpace);
    template <typename T>
    static T* InstantiateSync(AssetReference& assetReference, engine::Transform* parent, bool instantiateInWorldSpace);

    // Hands the finished instantiation to its new object.
    static void OnGameObjectInstantiateCompleted(const std::shared_ptr<engine::InstantiateOperation>& operationHandle);
};

}  // namespace brenmoor

#include "engine/GameObject.h"

namespace brenmoor {

template <typename T>
T* AssetReferenceExtensions::InstantiateSync(AssetReference& assetReference, engine::Transform* parent,
                                             bool instantiateInWorldSpace) {
    engine::GameObject* object = InstantiateSync(assetReference, parent, instantiateInWorldSpace);
    return object == nullptr ? nullptr : object->GetComponent<T>();
}

}  // namespace brenmoor

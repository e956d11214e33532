#include "core/utils/AssetReference.h"

#include "core/utils/GameObjectUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace brenmoor {

engine::AssetHandle AssetReference::LoadAssetAsync() {
    engine::AssetHandle handle = engine::AssetStore::Get().LoadAsync(m_Address);
    m_Operation = handle.Operation();
    return handle;
}

std::shared_ptr<engine::InstantiateOperation> AssetReference::InstantiateAsync(engine::Transform* parent) {
    return engine::Templates::Get().InstantiateAsync(m_Address, parent);
}

engine::AssetHandle AssetReferenceExtensions::GetValidOperationHandle(AssetReference& assetReference) {
    if (assetReference.IsValid()) return engine::AssetHandle(assetReference.OperationHandle());
    return assetReference.LoadAssetAsync();
}

engine::AssetHandle AssetReferenceExtensions::LoadAssetSync(AssetReference& assetReference) {
    if (!assetReference.RuntimeKeyIsValid()) return {};
    engine::AssetHandle handle = GetValidOperationHandle(assetReference);
    handle.WaitForCompletion();
    return handle;
}

engine::AssetHandle AssetReferenceExtensions::LoadReferenceAsync(AssetReference& assetReference) {
    return GetValidOperationHandle(assetReference);
}

std::shared_ptr<engine::InstantiateOperation> AssetReferenceExtensions::InstantiateReferenceAsync(
    AssetReference& assetReference, engine::Transform* parent, bool /*instantiateInWorldSpace*/) {
    if (!assetReference.RuntimeKeyIsValid()) return nullptr;
    std::shared_ptr<engine::InstantiateOperation> operation = assetReference.InstantiateAsync(parent);
    std::weak_ptr<engine::InstantiateOperation> weak = operation;
    operation->OnCompleted([weak](engine::AsyncOperation&) {
        if (auto live = weak.lock()) OnGameObjectInstantiateCompleted(live);
    });
    return operation;
}

void AssetReferenceExtensions::OnGameObjectInstantiateCompleted(
    const std::shared_ptr<engine::InstantiateOperation>& operationHandle) {
    engine::GameObject* instance = operationHandle->Result();
    if (instance == nullptr) return;
    GameObjectExtensions::AttachAsyncAction(*instance, AsyncOperationHandle(operationHandle));
}

engine::GameObject* AssetReferenceExtensions::InstantiateSync(AssetReference& assetReference, engine::Transform* parent,
                                                              bool /*instantiateInWorldSpace*/) {
    if (!assetReference.RuntimeKeyIsValid()) return nullptr;
    // Templates are built in code, so the blocking form builds at once.
    return engine::Templates::Get().TryInstantiate(assetReference.RuntimeKey(), parent);
}

}  // namespace brenmoor

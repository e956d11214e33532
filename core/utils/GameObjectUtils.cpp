#include "core/utils/GameObjectUtils.h"

#include "engine/Transform.h"

namespace brenmoor {

void GameObjectUtils::ResetTransform(engine::Transform& transform) { transform.ResetLocal(); }

engine::GameObject* GameObjectUtils::InstantiateGameObject(const engine::GameObject& gameObject,
                                                           engine::Transform* parent, bool worldPositionStays) {
    return engine::Instantiate(gameObject, parent, worldPositionStays);
}

engine::GameObject* GameObjectUtils::InstantiateGameObject(const engine::GameObject& gameObject,
                                                           engine::Transform* parent, const glm::vec3& position,
                                                           const glm::quat& rotation, bool worldPositionStays) {
    engine::GameObject* clone = engine::Instantiate(gameObject, nullptr, false);
    if (clone == nullptr) return nullptr;
    clone->transform().SetPositionAndRotation(position, rotation);
    if (parent != nullptr) clone->transform().SetParent(parent, worldPositionStays);
    return clone;
}

namespace {
// Children are copied first: destroying may change the list.
std::vector<engine::Transform*> ChildrenOf(const engine::Transform& transform) {
    return std::vector<engine::Transform*>(transform.children().begin(), transform.children().end());
}
}  // namespace

void GameObjectUtils::DestroyAllChildren(engine::Transform* transform) {
    if (transform == nullptr) return;
    for (engine::Transform* child : ChildrenOf(*transform)) engine::Destroy(&child->gameObject());
}

void GameObjectUtils::DestroyAllChildren(engine::Transform* transform,
                                         const std::function<bool(engine::Transform&)>& matchChild) {
    if (transform == nullptr) return;
    for (engine::Transform* child : ChildrenOf(*transform)) {
        if (matchChild(*child)) engine::Destroy(&child->gameObject());
    }
}

void GameObjectUtils::DestroyAllChildrenImmediate(engine::Transform* transform) {
    if (transform == nullptr) return;
    std::vector<engine::Transform*> children = ChildrenOf(*transform);
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::DestroyImmediate(&(*it)->gameObject());
}

void GameObjectUtils::DestroyAllChildrenImmediate(engine::Transform* transform,
                                                  const std::function<bool(engine::Transform&)>& matchChild) {
    if (transform == nullptr) return;
    std::vector<engine::Transform*> children = ChildrenOf(*transform);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (matchChild(**it)) engine::DestroyImmediate(&(*it)->gameObject());
    }
}

void GameObjectUtils::SetLayerRecursively(engine::GameObject& root, int layer) {
    root.SetLayer(layer);
    for (engine::Transform* child : root.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

void GameObjectUtils::SetLayerRecursively(engine::Transform& root, int layer) {
    SetLayerRecursively(root.gameObject(), layer);
}

void GameObjectUtils::SetLayerRecursively(engine::GameObject& gameObject, const engine::Transform& parent) {
    SetLayerRecursively(gameObject, parent.gameObject().layer());
}

}  // namespace brenmoor

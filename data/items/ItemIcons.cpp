// Icon creation of the icon component descriptions: templates instantiated under a parent
// with the parent's layer.
#include "data/items/ItemComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"

namespace brenmoor {

namespace {
void DestroyChildren(engine::Transform& parent) {
    const std::vector<engine::Transform*> children = parent.children();
    for (engine::Transform* child : children) engine::Destroy(&child->gameObject());
}

void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

// Synchronous instantiation; null (logged) for an address no template is registered under.
engine::GameObject* InstantiateUnder(const std::string& address, engine::Transform& parent) {
    engine::GameObject* instance = engine::Templates::Get().TryInstantiate(address, &parent);
    if (instance == nullptr)
        engine::Log::Error(engine::Log::Format("[IconComponentDescription.CreateIcon] No template at {0}", address));
    return instance;
}
}  // namespace

void CardIconComponentDescription::CreateIcon(engine::Transform& parent) const {
    if (engine::GameObject* instance = InstantiateUnder(prefab, parent))
        SetLayerRecursively(*instance, parent.gameObject().layer());
}

void PrefabIconComponentDescription::CreateIcon(engine::Transform& parent) const {
    DestroyChildren(parent);
    if (engine::GameObject* instance = InstantiateUnder(prefabReference, parent))
        SetLayerRecursively(*instance, parent.gameObject().layer());
}

void SnakeColorIconComponentDescription::CreateIcon(engine::Transform& parent) const {
    DestroyChildren(parent);
    // The colour is applied by the UI layer's image component once the template has one.
    if (engine::GameObject* instance = InstantiateUnder(iconContainerPrefabReference, parent))
        SetLayerRecursively(*instance, parent.gameObject().layer());
}

void SnakeSegmentIconComponentDescription::CreateIcon(engine::Transform& parent) const {
    DestroyChildren(parent);
    engine::GameObject* instance = InstantiateUnder(iconContainerPrefabReference, parent);
    if (instance == nullptr) return;
    DestroyChildren(instance->transform());
    SetLayerRecursively(*instance, parent.gameObject().layer());
}

void SpriteIconComponentDescription::CreateIcon(engine::Transform& parent) const {
    if (engine::GameObject* instance = InstantiateUnder(spriteReference, parent))
        SetLayerRecursively(*instance, parent.gameObject().layer());
}

}  // namespace brenmoor

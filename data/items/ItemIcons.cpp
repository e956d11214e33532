// Icon creation of the icon component descriptions: templates instantiated under a parent
// with the parent's layer.
#include <string_view>

#include "core/utils/GameObjectUtils.h"
#include "core/utils/TransformUtils.h"
#include "data/items/ItemComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"

namespace brenmoor {

namespace {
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
        GameObjectUtils::SetLayerRecursively(*instance, parent);
}

void PrefabIconComponentDescription::CreateIcon(engine::Transform& parent) const {
    GameObjectUtils::DestroyAllChildren(&parent);
    if (engine::GameObject* instance = InstantiateUnder(prefabReference, parent))
        GameObjectUtils::SetLayerRecursively(*instance, parent);
}

void SnakeColorIconComponentDescription::CreateIcon(engine::Transform& parent) const {
    GameObjectUtils::DestroyAllChildren(&parent);
    // The colour is applied by the UI layer's image component once the template has one.
    if (engine::GameObject* instance = InstantiateUnder(iconContainerPrefabReference, parent))
        GameObjectUtils::SetLayerRecursively(*instance, parent);
}

void SnakeSegmentIconComponentDescription::CreateIcon(engine::Transform& parent) const {
    GameObjectUtils::DestroyAllChildren(&parent);
    engine::GameObject* instance = InstantiateUnder(iconContainerPrefabReference, parent);
    if (instance == nullptr) return;
    GameObjectUtils::DestroyAllChildren(&instance->transform());
    GameObjectUtils::SetLayerRecursively(*instance, parent);
}

// The reference names a picture, not a template: it is loaded into the parent's image.
void SpriteIconComponentDescription::CreateIcon(engine::Transform& parent) const {
    TransformUtils::CreateIcon(parent, std::string_view(spriteReference));
}

}  // namespace brenmoor

#include "core/utils/TransformUtils.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/utils/AssetReference.h"
#include "core/utils/GameObjectUtils.h"
#include "core/utils/ImageExtensions.h"
#include "engine/AssetStore.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"

namespace brenmoor {

void TransformUtils::DestroyAllChildrenImmediate(engine::Transform* transform) {
    GameObjectUtils::DestroyAllChildrenImmediate(transform);
}

std::vector<glm::vec3> TransformUtils::GetChildrenPositions(const engine::Transform& parent) {
    std::vector<glm::vec3> positions;
    positions.reserve(parent.childCount());
    for (const engine::Transform* child : parent.children()) positions.push_back(child->position());
    return positions;
}

namespace {
// What a search of the children returns: objects active in the hierarchy, parents first.
void CollectActive(engine::Transform& transform, std::vector<engine::WeakRef<engine::GameObject>>& out) {
    if (!transform.gameObject().activeInHierarchy()) return;
    out.emplace_back(&transform.gameObject());
    for (engine::Transform* child : transform.children()) CollectActive(*child, out);
}
}  // namespace

engine::Transform& TransformUtils::Clear(engine::Transform& transform, bool activeOnly, bool immediate) {
    if (transform.childCount() == 0) return transform;
    std::vector<engine::WeakRef<engine::GameObject>> found;
    CollectActive(transform, found);
    for (const auto& ref : found) {
        engine::GameObject* object = ref.Get();
        if (object == nullptr || &object->transform() == &transform) continue;
        if (activeOnly && !object->activeSelf()) continue;
        if (immediate) {
            engine::DestroyImmediate(object);
        } else {
            engine::Destroy(object);
        }
    }
    return transform;
}

engine::Image* TransformUtils::GetOrCreateImage(engine::Transform& parent) {
    engine::GameObject& object = parent.gameObject();
    if (auto* image = object.GetComponent<engine::Image>()) return image;
    auto* image = object.AddComponent<engine::Image>();
    image->preserveAspect = true;
    return image;
}

namespace {
[[noreturn]] void ThrowUnset(const AssetReference& spriteReference) {
    throw std::invalid_argument(std::string("Argument [") + spriteReference.TypeName() +
                                " spriteReference] is not valid because the asset reference is unset or missing");
}
}  // namespace

engine::Image* TransformUtils::CreateIcon(engine::Transform& parent, AssetReference& spriteReference) {
    if (!spriteReference.RuntimeKeyIsValid()) ThrowUnset(spriteReference);
    engine::Image* image = GetOrCreateImage(parent);
    ImageExtensions::LoadSprite(image, spriteReference);
    return image;
}

engine::Image* TransformUtils::CreateIcon(engine::Transform& parent, std::string_view spriteAddress) {
    if (spriteAddress.empty()) ThrowUnset(AssetReference());
    engine::Image* image = GetOrCreateImage(parent);
    // What loading through a new reference to the address does: the address's load, waited
    // for, then attached to the image.
    engine::AssetHandle load = engine::AssetStore::Get().LoadAsync(spriteAddress);
    load.WaitForCompletion();
    ImageExtensions::AttachAsyncAction(image, AsyncOperationHandle(std::move(load)));
    return image;
}

}  // namespace brenmoor

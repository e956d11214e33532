#include "core/utils/TransformUtils.h"

#include "core/utils/GameObjectUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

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

}  // namespace brenmoor

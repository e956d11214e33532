#pragma once
// Scene objects, clones, children, layers and bounds. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "core/utils/AsyncOperationAction.h"
#include "core/utils/ColliderUtils.h"
#include "core/utils/Shapes.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace brenmoor {

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

class GameObjectUtils {
public:
    // A new object with one component of each given type, under `parent`, local transform reset.
    template <typename... TComponents>
    static engine::GameObject* CreateGameObject(std::string name, engine::Transform* parent) {
        engine::GameObject* object = engine::GameObject::Create(std::move(name), parent);
        ResetTransform(object->transform());
        (object->AddComponent<TComponents>(), ...);
        return object;
    }
    // Local position zero, rotation identity, scale one.
    static void ResetTransform(engine::Transform& transform);

    // A clone under `parent`, keeping the template's world placement or its local one.
    static engine::GameObject* InstantiateGameObject(const engine::GameObject& gameObject, engine::Transform* parent,
                                                     bool worldPositionStays);
    // A clone at a world position and rotation, then placed under `parent` (when given).
    static engine::GameObject* InstantiateGameObject(const engine::GameObject& gameObject, engine::Transform* parent,
                                                     const glm::vec3& position, const glm::quat& rotation,
                                                     bool worldPositionStays);
    // The clone's T on its root or, when the root has none, the first among its children.
    template <typename T>
    static T* InstantiateGameObject(const engine::GameObject& gameObject, engine::Transform* parent,
                                    bool worldPositionStays) {
        return FindInClone<T>(InstantiateGameObject(gameObject, parent, worldPositionStays));
    }
    template <typename T>
    static T* InstantiateGameObject(const engine::GameObject& gameObject, engine::Transform* parent,
                                    const glm::vec3& position, bool worldPositionStays) {
        return FindInClone<T>(
            InstantiateGameObject(gameObject, parent, position, engine::IdentityRotation(), worldPositionStays));
    }
    // Clones the component's object under `parent` and returns the clone's matching component.
    template <typename T>
    static T* InstantiateComponent(const T& component, engine::Transform* parent, bool worldPositionStays) {
        engine::GameObject* clone = InstantiateGameObject(component.gameObject(), parent, worldPositionStays);
        return clone == nullptr ? nullptr : clone->GetComponent<T>();
    }

    static void FireGameObjectCreatedEvent(engine::GameObject* /*gameObject*/) {}

    // The combined world box of the colliders of the object and its children.
    template <typename TCollider = engine::Collider>
    static Bounds GetCollidersBounds(const engine::GameObject& gameObject) {
        return ColliderUtils::GetBounds(gameObject.GetComponentsInChildren<TCollider>());
    }
    // The combined box of the renderers of the object and its children, its size
    // then scaled axis by axis by the object's own local scale.
    template <typename TRenderer = engine::Renderer>
    static Bounds GetRenderersBounds(const engine::GameObject& gameObject) {
        Bounds combined;
        for (TRenderer* renderer : gameObject.GetComponentsInChildren<TRenderer>()) {
            Bounds bounds = detail::ToBounds(renderer->bounds());
            if (IsNearlyZero(combined.center) && IsNearlyZero(combined.size())) {
                combined = bounds;
            } else {
                combined.Encapsulate(bounds);
            }
        }
        return ScaleSize(combined, gameObject.transform().localScale());
    }

    // Each child's object destroyed at the end of the frame; nothing for no transform.
    static void DestroyAllChildren(engine::Transform* transform);
    static void DestroyAllChildren(engine::Transform* transform,
                                   const std::function<bool(engine::Transform&)>& matchChild);
    // Each child's object destroyed at once, from the last child to the first.
    static void DestroyAllChildrenImmediate(engine::Transform* transform);
    static void DestroyAllChildrenImmediate(engine::Transform* transform,
                                            const std::function<bool(engine::Transform&)>& matchChild);

    // The layer of the root's object and, depth first, of every descendant.
    static void SetLayerRecursively(engine::GameObject& root, int layer);
    static void SetLayerRecursively(engine::Transform& root, int layer);
    // The whole hierarchy takes the layer of `parent`'s object.
    static void SetLayerRecursively(engine::GameObject& gameObject, const engine::Transform& parent);

    static void SafeDestroy(engine::GameObject* obj) { engine::Destroy(obj); }
    static void SafeDestroy(engine::Component* obj) { engine::Destroy(obj); }

    // T on the transform's own object, or else the first found by searching each
    // child in order, depth first (active or not); none when absent.
    template <typename T>
    static T* FindComponentRecursively(const engine::Transform& transform) {
        return transform.gameObject().GetComponentInChildren<T>(true);
    }

private:
    template <typename T>
    static T* FindInClone(engine::GameObject* clone) {
        if (clone == nullptr) return nullptr;
        if (T* own = clone->GetComponent<T>()) return own;
        return clone->GetComponentInChildren<T>();
    }
    static bool IsNearlyZero(const glm::vec3& v) { return (v.x * v.x + v.y * v.y) + v.z * v.z < 1e-10f; }
    static Bounds ScaleSize(const Bounds& bounds, const glm::vec3& scale) {
        Bounds scaled = bounds;
        scaled.SetSize(bounds.size() * scale);
        return scaled;
    }
};

class GameObjectExtensions {
public:
    // Adds a behaviour holding `operation` to the object; the handle is released
    // when the object is destroyed.
    static AsyncOperationAction& AttachAsyncAction(engine::GameObject& gameObject, AsyncOperationHandle operation) {
        return gameObject.AddComponent<AsyncOperationActionBehaviour>()->Initialize(std::move(operation));
    }

    // Clones the component's object at the same world position and rotation under
    // the same parent, and returns the clone's T.
    template <typename T>
    static T* Clone(const engine::Component& original) {
        const engine::Transform& transform = original.transform();
        engine::GameObject* clone = GameObjectUtils::InstantiateGameObject(
            original.gameObject(), transform.parent(), transform.position(), transform.rotation(), true);
        return clone == nullptr ? nullptr : clone->GetComponent<T>();
    }

    // Destroys every other T on the object; `component` stays.
    template <typename T>
    static void EnsureOnlyComponentOfType(engine::GameObject& gameObject, const T* component) {
        for (T* other : gameObject.GetComponents<T>()) {
            if (other != component) engine::Destroy(other);
        }
    }

    template <typename T>
    static T* GetOrAddComponent(engine::GameObject& gameObject) {
        if (T* existing = gameObject.GetComponent<T>()) return existing;
        return gameObject.AddComponent<T>();
    }

    // The first T from the object up through its parents.
    template <typename T>
    static bool TryGetComponentInParent(const engine::GameObject& gameObject, T*& component) {
        component = gameObject.GetComponentInParent<T>();
        return component != nullptr;
    }
};

}  // namespace brenmoor

#pragma once
// Components fetched once and kept in a field of the caller (a weak handle, so
// that a destroyed component is fetched again), and one component of a type per object.

#include <optional>
#include <vector>

#include "core/utils/GameObjectUtils.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace brenmoor {

class ComponentUtils {
public:
    // Destroys the component's object at the end of the frame; false when there is no live component.
    static bool TryDestroyGameObject(const engine::Component* component) {
        if (component == nullptr || !component->IsAlive()) return false;
        engine::Destroy(&component->gameObject());
        return true;
    }

    template <typename T>
    static void EnsureOnlyComponentOfType(const T& component) {
        GameObjectExtensions::EnsureOnlyComponentOfType<T>(component.gameObject(), &component);
    }

    // The field's component while it lives; otherwise the T on the caller's object, stored in the field.
    template <typename T>
    static T* GetLazyComponent(const engine::Component& component, engine::WeakRef<T>& field) {
        if (T* existing = field.Get()) return existing;
        field = engine::WeakRef<T>(component.gameObject().GetComponent<T>());
        return field.Get();
    }

    template <typename T>
    static T* GetLazyComponentInChildren(const engine::Component& component, engine::WeakRef<T>& field,
                                         bool includeInactive) {
        if (T* existing = field.Get()) return existing;
        field = engine::WeakRef<T>(component.gameObject().GetComponentInChildren<T>(includeInactive));
        return field.Get();
    }

    // A list already in the field is returned as it is; otherwise one is made of
    // every T of the object and its children.
    template <typename T>
    static std::vector<engine::WeakRef<T>>& GetLazyComponentsInChildren(
        const engine::Component& component, std::optional<std::vector<engine::WeakRef<T>>>& field,
        bool includeInactive) {
        if (!field) {
            field.emplace();
            for (T* found : component.gameObject().GetComponentsInChildren<T>(includeInactive))
                field->emplace_back(found);
        }
        return *field;
    }

    // GetLazyComponent, adding a T to the caller's object when it has none.
    template <typename T>
    static T* GetOrAddLazyComponent(const engine::Component& component, engine::WeakRef<T>& field) {
        if (T* found = GetLazyComponent(component, field)) return found;
        if (!component.IsAlive()) return nullptr;
        field = engine::WeakRef<T>(component.gameObject().AddComponent<T>());
        return field.Get();
    }
};

}  // namespace brenmoor

#pragma once
// Finding and calling event handlers on interface objects.

#include "engine/GameObject.h"

namespace brenmoor::engine {

class ExecuteEvents {
public:
    /// The first enabled component of `object` (not its parents) implementing H.
    template <typename H>
    static H* GetHandler(GameObject* object) {
        if (object == nullptr || !object->activeInHierarchy()) return nullptr;
        for (H* h : object->GetComponents<H>()) {
            if (auto* c = dynamic_cast<Component*>(h); c == nullptr || c->isActiveAndEnabled()) return h;
        }
        return nullptr;
    }
    /// The object, or the nearest parent, with a handler H; null when none.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o != nullptr;
             o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
            if (GetHandler<H>(o) != nullptr) return o;
        }
        return nullptr;
    }
    /// Calls the handler on `object` itself; false when it has none.
    template <typename H, typename F>
    static bool Execute(GameObject* object, F&& call) {
        H* h = GetHandler<H>(object);
        if (h == nullptr) return false;
        call(*h);
        return true;
    }
    /// Calls the first handler on the object or its parents; returns the object that handled it.
    template <typename H, typename F>
    static GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
        GameObject* target = GetEventHandler<H>(object);
        if (target != nullptr) Execute<H>(target, call);
        return target;
    }
};

}  // namespace brenmoor::engine

#pragma once
// The first component of a class in an object's tree, as GetComponentInChildren(true) finds
// it, without visiting every component of a big tree (a canvas's) with a cast each when the
// engine's filing of live components by class already tells: none of the class lives, or
// exactly one does, which is then only checked to be in the tree.

#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace brenmoor {

template <typename T>
T* ComponentUnder(const engine::GameObject& root) {
    if (engine::Engine* engine = engine::Engine::TryCurrent()) {
        engine::Component* only = nullptr;
        const std::size_t count = engine->componentTypes().CountOf<T>(only);
        if (count == 0) return nullptr;
        if (count == 1) {
            for (const engine::Transform* at = &only->transform(); at != nullptr; at = at->parent())
                if (&at->gameObject() == &root) return dynamic_cast<T*>(only);
            return nullptr;
        }
    }
    return root.GetComponentInChildren<T>(true);
}

}  // namespace brenmoor

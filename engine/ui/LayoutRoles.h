#pragma once
// What a component is to the layout walks, worked out once per class: the walks look at every
// component of every node each frame, and a failed cast costs a walk over the class's bases.
// For the interface toolkit's own sources only.

#include <cstdint>

#include "engine/GameObject.h"

namespace brenmoor::engine {

class Component;
class ILayoutElement;

namespace layout_roles {

enum LayoutRole : std::uint8_t {
    kRectRole = 1,
    kFitterRole = 2,
    kLayoutGroupRole = 4,
    kMaskRole = 8,
    kCanvasGroupRole = 16,
    kGraphicRole = 32,
    kLayoutElementRole = 64,  // the LayoutElement component
    kLayoutSourceRole = 128,  // anything that gives layout sizes (ILayoutElement)
};

/// The roles of the component's class (main thread only).
std::uint8_t RolesOf(Component& c);
/// The component as a source of layout sizes (kLayoutSourceRole), without a cast each time;
/// null when it is none (main thread only).
const ILayoutElement* LayoutSourceOf(Component& c);

/// The first live component of the object with the role, as GetComponent<T> finds it (T is the
/// role's class, whose first base is Component).
template <typename T>
T* FirstWith(const GameObject& object, std::uint8_t role) {
    T* found = nullptr;
    object.ForEachComponent([&found, role](Component& c) {
        if (found == nullptr && (RolesOf(c) & role) != 0) found = static_cast<T*>(&c);
    });
    return found;
}

}  // namespace layout_roles
}  // namespace brenmoor::engine

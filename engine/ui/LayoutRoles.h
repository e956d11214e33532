#pragma once
// What a component is to the layout walks, worked out once per class: the walks look at every
// component of every node each frame, and a failed cast costs a walk over the class's bases.
// For the interface toolkit's own sources only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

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

namespace detail {
// What the layouts know of a class: its roles, and where its layout-size source lies from its
// Component part (fixed for a class, so found once by a cast).
struct KnownClass {
    const std::type_info* type = nullptr;
    std::uint8_t roles = 0;
    std::ptrdiff_t sourceOffset = 0;  // ILayoutElement from Component, with kLayoutSourceRole
};
// The classes last looked up, by their type's address: the walks ask for every component of
// every node, a few dozen classes in all, so the table answers almost every lookup inline.
inline std::array<KnownClass, 256> recentClasses;  // main thread only
const KnownClass& LookUpClass(const Component& c);

inline const KnownClass& ClassOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    const KnownClass& slot = recentClasses[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recentClasses.size()];
    return slot.type == type ? slot : LookUpClass(c);
}
}  // namespace detail

/// The roles of the component's class (main thread only).
inline std::uint8_t RolesOf(const Component& c) { return detail::ClassOf(c).roles; }
/// The component as a source of layout sizes (kLayoutSourceRole), without a cast each time;
/// null when it is none (main thread only).
inline const ILayoutElement* LayoutSourceOf(const Component& c) {
    const detail::KnownClass& known = detail::ClassOf(c);
    if ((known.roles & kLayoutSourceRole) == 0) return nullptr;
    return reinterpret_cast<const ILayoutElement*>(reinterpret_cast<const char*>(&c) + known.sourceOffset);
}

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

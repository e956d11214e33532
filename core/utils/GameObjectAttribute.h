#pragma once
// Marks a serialised field for the editor with the kind of object it accepts.
// It has no behaviour at run time.

#include <typeinfo>

namespace brenmoor {

struct GameObjectAttribute {
    explicit GameObjectAttribute(const std::type_info& objectType_) : objectType(&objectType_) {}

    const std::type_info* objectType;
};

}  // namespace brenmoor

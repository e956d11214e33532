#pragma once
// The names of the scene's layers (0 to 31), as a project defines them. Queries name the
// layers they look at; an unknown name has no layer (-1) and adds nothing to a mask.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics/Physics.h"

namespace brenmoor::engine {

class LayerNames {
public:
    static constexpr int kLayerCount = 32;
    /// Names a layer (an empty name clears it); false for a layer outside 0..31.
    static bool Define(int layer, std::string name);
    /// The layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    /// The layer's name, empty when it has none.
    static std::string LayerToName(int layer);
    /// One bit per named layer that exists.
    static PhysicsLayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace brenmoor::engine

#pragma once
// Additions to templates that others register: a build option (the testers' tools) adds its
// widgets to a game's template without that template knowing of it. An extension runs after
// the template's builder at every instantiation, in any engine, and stays when the template is
// registered again (the game registers some of its templates anew with each start). Main
// thread only.

#include <string>
#include <string_view>

#include "engine/Templates.h"

namespace brenmoor::engine {

class TemplateExtensions {
public:
    /// Sets, or replaces, the extension `name` of the template at `address`.
    static void Set(std::string address, std::string name, TemplateBuilder extension);
    static void Remove(std::string_view address, std::string_view name);
    /// Runs the extensions of `address` on a fresh instance, in the order of their names.
    static void Apply(std::string_view address, GameObject& root);
};

}  // namespace brenmoor::engine

/*
 * Enabled lights join the end of one shared list and leave it when disabled, so main() passes to
 * the next in line when the front one goes.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/render/TransformMatrix.h"

namespace brenmoor::engine {

std::vector<Light*>& Light::Registry() {
    static std::vector<Light*> lights;
    return lights;
}

void Light::OnEnable() { Registry().push_back(this); }

void Light::OnDisable() { std::erase(Registry(), this); }

Light* Light::main() { return Registry().empty() ? nullptr : Registry().front(); }

glm::vec3 Light::direction() const { return glm::normalize(WorldRotation(transform()) * glm::vec3(0.0f, 0.0f, 1.0f)); }

}  // namespace brenmoor::engine

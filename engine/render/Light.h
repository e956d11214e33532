#pragma once
// A directional light component: shines along the +z of its transform onto
// lit materials. The first enabled light is used; there is one light per pass.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/render/RenderTypes.h"

namespace brenmoor::engine {

class Texture;

class Light : public Cloneable<Light> {
public:
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    LayerMask cullingMask = kEverythingMask;
    /// The texture the light projects (none: a plain light).
    std::shared_ptr<const Texture> cookie;

    void OnEnable() override;
    void OnDisable() override;
    /// Direction the light travels, unit length.
    glm::vec3 direction() const;

    /// The first enabled light; null when none.
    static Light* main();

private:
    static std::vector<Light*>& Registry();
};

/// Scene-wide drawing settings.
struct RenderSettings {
    static inline glm::vec4 ambientLight{0.25f, 0.25f, 0.25f, 1.0f};
};

}  // namespace brenmoor::engine

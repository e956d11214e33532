#pragma once
// A material faded through a transparent replacement shader: remembers its own shader and
// main colour, swaps in the replacement with a render queue, sets alphas, and restores
// both. The records the faders read materials and renderers from come with it.

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "presentation/obstacles/MaterialProperties.h"

namespace brenmoor {

namespace engine {
class Renderer;
}

struct FadingMaterialData {
    std::shared_ptr<engine::Material> material;
    int renderQueue = 0;
};

struct FadingRendererData {
    engine::Renderer* renderer = nullptr;
    int renderQueue = 0;
};

struct FadingMaterial {
    glm::vec4 color{1.0f};
    std::shared_ptr<engine::Material> material;
    ShaderRef replacementShader;
    ShaderRef shader;
    int replacementRenderQueue = 0;

    FadingMaterial(std::shared_ptr<engine::Material> material, ShaderRef replacementShader, int replacementRenderQueue);

    void ApplyReplacementShader();
    void RefreshAlpha(float alpha);
    void RestoreInitialMaterialState();
};

}  // namespace brenmoor

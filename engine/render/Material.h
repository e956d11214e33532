#pragma once
// What a mesh is drawn with: one of the engine's shaders, a colour, a main
// texture and the fixed-function state. Shared by renderers through std::shared_ptr.

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace brenmoor::engine {

class Material {
public:
    Material() = default;
    explicit Material(ShaderKind shaderKind) : shader(shaderKind) {
        if (shaderKind == ShaderKind::Sprite || shaderKind == ShaderKind::SdfText) {
            blend = BlendMode::Alpha;
            depthWrite = false;
            renderQueue = kQueueTransparent;
        }
    }

    std::string name;
    ShaderKind shader = ShaderKind::Unlit;
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> mainTexture;  // none: white
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    int renderQueue = kQueueOpaque;
    /// Signed-distance text: the edge lies at this atlas value, blurred over ± softness.
    float sdfThreshold = 0.5f;
    float sdfSoftness = 0.0625f;
    /// The shader asset this material was made with (empty: the engine's own shader of its
    /// kind); swapping to a replacement shader and back compares and restores it.
    std::string shaderName;
    /// Whether the shader declares a main colour ("_Color", the `color` above) and a gradient
    /// texture ("_Gradient", read as the main texture).
    bool hasColorProperty = true;
    bool hasGradientProperty = false;

    bool isTransparent() const { return blend != BlendMode::Opaque; }
    const Texture& texture() const { return mainTexture ? *mainTexture : *Texture::White(); }

    static std::shared_ptr<Material> Make(ShaderKind shaderKind, glm::vec4 color = glm::vec4(1.0f),
                                          std::shared_ptr<Texture> texture = nullptr) {
        auto material = std::make_shared<Material>(shaderKind);
        material->color = color;
        material->mainTexture = std::move(texture);
        return material;
    }
};

}  // namespace brenmoor::engine

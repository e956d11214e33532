#pragma once
// What a mesh is drawn with: one of the engine's shaders, a colour, a main
// texture and the fixed-function state. Shared by renderers through std::shared_ptr.

#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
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
    /// Where the main texture starts, in texture units.
    glm::vec2 mainTextureOffset{0.0f};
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

    /// Named shader values ("_SafeAreaRadius" ...) that the material's shader reads.
    std::map<std::string, float> floats;
    std::map<std::string, glm::vec4> vectors;
    /// The tags its shader carries (key, value); a camera drawing with a replacement shader
    /// keyed on a tag draws only materials whose shader has that tag.
    std::map<std::string, std::string> shaderTags;

    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    void SetVector(const std::string& property, const glm::vec4& value) { vectors[property] = value; }
    bool HasFloat(const std::string& property) const { return floats.count(property) != 0; }
    bool HasVector(const std::string& property) const { return vectors.count(property) != 0; }
    /// 0 (a zero vector) for a value the material does not hold.
    float GetFloat(const std::string& property) const {
        auto it = floats.find(property);
        return it != floats.end() ? it->second : 0.0f;
    }
    glm::vec4 GetVector(const std::string& property) const {
        auto it = vectors.find(property);
        return it != vectors.end() ? it->second : glm::vec4(0.0f);
    }
    /// Empty when the shader has no such tag.
    std::string GetTag(const std::string& key) const {
        auto it = shaderTags.find(key);
        return it != shaderTags.end() ? it->second : std::string();
    }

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

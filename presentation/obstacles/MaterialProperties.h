#pragma once
// Material values set by name, as scene templates and shaders name them.

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "data/descriptions/ShaderReplacement.h"
#include "engine/render/Material.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

class MaterialProperties {
public:
    static constexpr std::string_view COLOR = "_Color";
    static constexpr std::string_view GRADIENT = "_Gradient";

    static bool HasProperty(const engine::Material& material, std::string_view name);
    // Sets "_Color" when the shader has it; otherwise nothing.
    static void SetColor(engine::Material& material, const glm::vec4& color);
    // Sets "_Gradient" when the shader has it (the texture is not owned).
    static void SetGradient(engine::Material& material, engine::Texture* gradient);
    // Sets "_Gradient" on every material that has it; nothing without a gradient.
    static void ApplyGradient(engine::Texture* gradient,
                              const std::vector<std::shared_ptr<engine::Material>>& materials);

    // The renderer's own copy of its material, made on first use so that changing it never
    // touches a material other renderers share; none without a material.
    static std::shared_ptr<engine::Material> GetInstanceMaterial(engine::Renderer& renderer);
    // The instance materials of every renderer under the object (inactive ones included).
    static std::vector<std::shared_ptr<engine::Material>> GetInstanceMaterials(engine::GameObject& object);
};

}  // namespace brenmoor

#pragma once
// Puts a skin colour on the renderers of a scene object: each colour is a gradient texture set
// as the materials' "_Gradient".
#include <memory>
#include <string_view>
#include <vector>

namespace brenmoor {

namespace engine {
class GameObject;
class Material;
class Texture;
class Transform;
}  // namespace engine

class SnakeSkinColorDescription;
class SnakeSkinItem;

class SnakeSkinUtils {
public:
    static constexpr std::string_view GRADIENT = "_Gradient";

    // Sets the texture on the material's property of that name, when there is a material and
    // its shader has the property. The material keeps the texture alive.
    static void ApplyTexture(engine::Material* material, const std::shared_ptr<engine::Texture>& texture,
                             std::string_view textureId);
    // Nothing without a gradient; otherwise the gradient on every material.
    static void ApplyGradient(const std::shared_ptr<engine::Texture>& gradient,
                              const std::vector<std::shared_ptr<engine::Material>>& materials);
    // The gradient on the own material of every renderer of the object and its active children.
    static void ApplyGradient(const std::shared_ptr<engine::Texture>& gradient, engine::GameObject* gameObject);
    // The colour's gradient loaded at once, or for a colour without a gradient picture its
    // plain colour (PlainColorGradient); none for a missing colour or a picture not found.
    static std::shared_ptr<engine::Texture> LoadColorGradient(const SnakeSkinColorDescription* color);
    // Loads the colour's gradient at once and applies it to the object.
    static void ApplyColor(const SnakeSkinColorDescription* color, engine::GameObject* gameObject);
    // The skin's head colour on the object.
    static void ApplyHeadColor(const SnakeSkinItem* snakeSkin, engine::GameObject* gameObject);
    static void ApplyHeadColor(const SnakeSkinItem* snakeSkin, engine::Transform* transform);
    // A colour drawn without a gradient picture (its gradient reference is empty): one pixel of
    // its plain colour, made once per colour value and kept for the program's life. None for
    // a missing colour or one that names a gradient.
    static engine::Texture* PlainColorGradient(const SnakeSkinColorDescription* color);

private:
    static std::shared_ptr<engine::Texture> PlainGradient(const SnakeSkinColorDescription& color);
};

}  // namespace brenmoor

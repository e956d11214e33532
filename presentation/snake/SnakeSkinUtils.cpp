/*
 * Turns a skin colour into a gradient texture and sets it on the materials that have the gradient
 * property. Calls on a scene object narrow down step by step: a skin gives its head colour, the
 * colour gives a texture, and the texture goes to the renderers' own materials. The texture is
 * decoded from the picture the colour refers to or, without a reference, taken from a cache of
 * one-pixel textures shared by the whole process. A missing skin, colour, picture or object ends
 * the call and leaves the materials as they were.
 */
#include "presentation/snake/SnakeSkinUtils.h"

#include <array>
#include <map>
#include <mutex>

#include "core/utils/AssetReference.h"
#include "core/utils/ImageExtensions.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/SnakeSkinItem.h"
#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "presentation/obstacles/MaterialProperties.h"

namespace brenmoor {

void SnakeSkinUtils::ApplyTexture(engine::Material* material, const std::shared_ptr<engine::Texture>& texture,
                                  std::string_view textureId) {
    // A null texture is not stopped here and would replace the current one; both ApplyGradient
    // overloads return before that can happen.
    if (material == nullptr || !MaterialProperties::HasProperty(*material, textureId)) return;
    // The engine's shaders read a gradient as their main texture.
    material->mainTexture = texture;
}

void SnakeSkinUtils::ApplyGradient(const std::shared_ptr<engine::Texture>& gradient,
                                   const std::vector<std::shared_ptr<engine::Material>>& materials) {
    if (!gradient) return;
    for (const std::shared_ptr<engine::Material>& material : materials)
        ApplyTexture(material.get(), gradient, GRADIENT);
}

void SnakeSkinUtils::ApplyGradient(const std::shared_ptr<engine::Texture>& gradient, engine::GameObject* gameObject) {
    if (!gradient || gameObject == nullptr) return;
    for (engine::Renderer* renderer : gameObject->GetComponentsInChildren<engine::Renderer>(false)) {
        // The renderer's own copy, so that renderers sharing the material keep their colour.
        if (std::shared_ptr<engine::Material> material = MaterialProperties::GetInstanceMaterial(*renderer))
            ApplyTexture(material.get(), gradient, GRADIENT);
    }
}

std::shared_ptr<engine::Texture> SnakeSkinUtils::LoadColorGradient(const SnakeSkinColorDescription* color) {
    if (color == nullptr) return nullptr;
    if (color->gradientReference.empty()) return PlainGradient(*color);
    AssetReference reference(color->gradientReference);
    // The handle is a named local, so it is still held while the asset it points to is being
    // decoded.
    const engine::AssetHandle handle = AssetReferenceExtensions::LoadAssetSync(reference);
    const engine::Asset* asset = handle.Result();
    return asset != nullptr ? ImageExtensions::DecodeTexture(*asset) : nullptr;
}

void SnakeSkinUtils::ApplyColor(const SnakeSkinColorDescription* color, engine::GameObject* gameObject) {
    if (color == nullptr || gameObject == nullptr) return;
    // A picture that fails to load comes back as null, which ApplyGradient ignores, so the object
    // keeps its present colours.
    ApplyGradient(LoadColorGradient(color), gameObject);
}

void SnakeSkinUtils::ApplyHeadColor(const SnakeSkinItem* snakeSkin, engine::GameObject* gameObject) {
    if (snakeSkin == nullptr || gameObject == nullptr) return;
    ApplyColor(snakeSkin->headColor(), gameObject);
}

void SnakeSkinUtils::ApplyHeadColor(const SnakeSkinItem* snakeSkin, engine::Transform* transform) {
    if (snakeSkin == nullptr || transform == nullptr) return;
    ApplyHeadColor(snakeSkin, &transform->gameObject());
}

std::shared_ptr<engine::Texture> SnakeSkinUtils::PlainGradient(const SnakeSkinColorDescription& color) {
    // Keyed by the colour itself: a description read again (another database) may take the
    // address of one that is gone, with another colour.
    static std::mutex mutex;
    // Alpha is part of the key and the floats are compared exactly: red at alpha 1 and red at
    // alpha 0.5 are two textures.
    static std::map<std::array<float, 4>, std::shared_ptr<engine::Texture>> textures;
    const std::array<float, 4> key{color.color.r, color.color.g, color.color.b, color.color.a};
    std::lock_guard<std::mutex> lock(mutex);
    // For a new colour operator[] adds an empty entry, filled in place through the reference. The
    // lock covers both steps, so two threads asking for the same new colour share one texture.
    std::shared_ptr<engine::Texture>& texture = textures[key];
    if (!texture) {
        texture = engine::Texture::FromBitmap(engine::Bitmap(1, 1, {key[0], key[1], key[2], key[3]}));
        texture->name = "PlainColor";
    }
    return texture;
}

engine::Texture* SnakeSkinUtils::PlainColorGradient(const SnakeSkinColorDescription* color) {
    if (color == nullptr || !color->gradientReference.empty()) return nullptr;
    // The temporary shared_ptr ends here, but the map still holds the texture, so the raw pointer
    // stays valid and the caller must not delete it.
    return PlainGradient(*color).get();
}

}  // namespace brenmoor

/*
 * Names object templates, asks the engine's template store for their instances and gives asset
 * types a printable name.
 */
#include "presentation/assets/AssetTypes.h"

#include "engine/Templates.h"

namespace brenmoor {

// For "units/archer" this is "archer"; an address without a slash is returned whole.
std::string ObjectTemplate::name() const {
    const std::size_t slash = address_.rfind('/');
    return slash == std::string::npos ? address_ : address_.substr(slash + 1);
}

engine::GameObject* ObjectTemplate::Instantiate(engine::Transform* parent) const {
    return engine::Templates::Get().TryInstantiate(address_, parent);
}

std::string_view AssetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Untyped: return "Untyped";
        case AssetType::Text: return "Text";
        case AssetType::Configuration: return "Configuration";
        case AssetType::ObjectTemplate: return "ObjectTemplate";
        case AssetType::Texture: return "Texture";
        case AssetType::AudioClip: return "AudioClip";
        case AssetType::Shader: return "Shader";
    }
    // Reached only by a value that is none of the enumerators.
    return "Untyped";
}

}  // namespace brenmoor

#pragma once
// The kinds of content loaded by address, and the few result types of our own: text
// assets, object templates (built by the engine's template store) and shaders.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/render/RenderTypes.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Transform;
class Texture;
class AudioClip;
struct Asset;
}  // namespace engine
class DescriptionDatabase;
class Description;

// What a load produces; also decides the extension of a name's address.
enum class AssetType {
    Untyped,         // the file's bytes (engine::Asset)
    Text,            // TextAsset
    Configuration,   // a configuration record or the description database
    ObjectTemplate,  // ObjectTemplate
    Texture,         // engine::Texture (sprites are textures too)
    AudioClip,       // engine::AudioClip
    Shader,          // ShaderAsset
};

struct TextAsset {
    std::string name;
    std::string text;
};

// A loaded object template: its address in the engine's template store.
class ObjectTemplate {
public:
    explicit ObjectTemplate(std::string address) : address_(std::move(address)) {}
    const std::string& address() const { return address_; }
    // The last segment of the address (what instances are named).
    std::string name() const;
    // A new instance under `parent`; null when the template is no longer registered.
    engine::GameObject* Instantiate(engine::Transform* parent = nullptr) const;

private:
    std::string address_;
};

// A loaded shader: one of the engine's shader kinds, under the asset's name.
struct ShaderAsset {
    std::string name;
    engine::ShaderKind kind = engine::ShaderKind::Unlit;
};

// The load type of a result type.
template <typename T>
constexpr AssetType AssetTypeOf() {
    if constexpr (std::is_same_v<T, TextAsset>) {
        return AssetType::Text;
    } else if constexpr (std::is_same_v<T, DescriptionDatabase> || std::is_base_of_v<Description, T>) {
        return AssetType::Configuration;
    } else if constexpr (std::is_same_v<T, ObjectTemplate> || std::is_same_v<T, engine::GameObject>) {
        return AssetType::ObjectTemplate;
    } else if constexpr (std::is_same_v<T, engine::Texture>) {
        return AssetType::Texture;
    } else if constexpr (std::is_same_v<T, engine::AudioClip>) {
        return AssetType::AudioClip;
    } else if constexpr (std::is_same_v<T, ShaderAsset>) {
        return AssetType::Shader;
    } else {
        return AssetType::Untyped;
    }
}

std::string_view AssetTypeName(AssetType type);

}  // namespace brenmoor

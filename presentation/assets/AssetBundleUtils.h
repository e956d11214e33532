#pragma once
// How a short name becomes a catalogue address: "Assets/AssetBundles/" + name, with the
// extension of the last segment replaced by the requested type's ("txt", "asset",
// "prefab"; none for sprites, textures, audio clips and shaders). Scenes are
// "Assets/AssetBundles/Scenes/" + name + ".scene", without the extension rule.
#include <string>
#include <string_view>

#include "presentation/assets/AssetTypes.h"

namespace brenmoor {

class AssetBundleUtils {
public:
    static constexpr const char* ASSET_FOLDER = "Assets/AssetBundles/";
    static constexpr const char* SCENE_FOLDER = "Assets/AssetBundles/Scenes/";
    static constexpr const char* SCENE_EXTENSION = ".scene";

    // "txt", "asset", "prefab" or empty.
    static std::string GetAssetExtension(AssetType type);
    template <typename T>
    static std::string GetAssetExtension() {
        return GetAssetExtension(AssetTypeOf<T>());
    }

    static std::string GetAssetPath(std::string_view name, AssetType type);
    template <typename T>
    static std::string GetAssetPath(std::string_view name) {
        return GetAssetPath(name, AssetTypeOf<T>());
    }
    static std::string GetScenePath(std::string_view sceneName);

    // Whether a name stays inside the asset folder: not empty, relative, no "." or ".."
    // segment, no backslash or NUL. Other names are refused like missing assets.
    static bool IsSafeName(std::string_view name);
};

}  // namespace brenmoor

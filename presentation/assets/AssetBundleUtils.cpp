/*
 * Builds catalogue addresses from short names and checks that a name cannot climb out of the asset
 * folder. The path builders do not check names themselves, so callers run IsSafeName first.
 */
#include "presentation/assets/AssetBundleUtils.h"

namespace brenmoor {

std::string AssetBundleUtils::GetAssetExtension(AssetType type) {
    switch (type) {
        case AssetType::Text: return "txt";
        case AssetType::Configuration: return "asset";
        case AssetType::ObjectTemplate: return "prefab";
        // An empty extension tells GetAssetPath to leave the name as it is, dots included.
        default: return {};
    }
}

std::string AssetBundleUtils::GetAssetPath(std::string_view name, AssetType type) {
    std::string path = std::string(ASSET_FOLDER) + std::string(name);
    const std::string extension = GetAssetExtension(type);
    if (extension.empty()) return path;
    // The extension of the last segment only: a dot in a folder name is no extension.
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // As a template, "Skins/Red.png" becomes "Skins/Red.prefab", while "v1.2/Red" keeps its folder
    // and gains ".prefab". A name such as "Snake.v2" loses ".v2".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    return path + "." + extension;
}

std::string AssetBundleUtils::GetScenePath(std::string_view sceneName) {
    return std::string(SCENE_FOLDER) + std::string(sceneName) + SCENE_EXTENSION;
}

bool AssetBundleUtils::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    // Walks the segments between slashes, so "a/../b" is refused but "a/..b" passes, as dots
    // matter only when they are the whole segment. Empty segments, as in "a//b", pass too.
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string_view segment =
            name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace brenmoor

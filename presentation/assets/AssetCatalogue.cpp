/*
 * Maps addresses to what they stand for. FromJson fills the map through Add, and Resolve asks Find
 * first and falls back to undoing the naming rule of AssetBundleUtils. The two must therefore stay
 * in step: a changed folder or extension there changes what an address without an entry resolves
 * to.
 */
#include "presentation/assets/AssetCatalogue.h"

#include "data/saves/Json.h"
#include "presentation/assets/AssetBundleUtils.h"

namespace brenmoor {

namespace {
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
}  // namespace

AssetCatalogue AssetCatalogue::FromJson(std::string_view text, std::string* error) {
    AssetCatalogue catalogue;
    // Keeps the first problem. The caller's string must start empty, or nothing is written to it.
    auto note = [error](std::string what) {
        if (error != nullptr && error->empty()) *error = std::move(what);
    };
    const JsonValue root = Json::Deserialize(text);
    const JsonValue* entries = root.Find("entries");
    if (entries == nullptr || !entries->IsArray()) {
        note("The asset catalogue has no \"entries\" list");
        return catalogue;
    }
    // The order decides when an entry has several keys: one with both "file" and "scene" becomes a
    // File.
    static const std::pair<const char*, CatalogueTarget::Kind> kinds[] = {
        {"file", CatalogueTarget::Kind::File},
        {"template", CatalogueTarget::Kind::Template},
        {"scene", CatalogueTarget::Kind::Scene},
        {"shader", CatalogueTarget::Kind::Shader},
    };
    std::size_t index = 0;
    for (const JsonValue& entry : entries->AsArray()) {
        const JsonValue* address = entry.Find("address");
        std::optional<CatalogueTarget> target;
        for (const auto& [key, kind] : kinds) {
            const JsonValue* value = entry.Find(key);
            if (value != nullptr && value->IsString() && !value->AsString().empty()) {
                target = CatalogueTarget{kind, value->AsString()};
                break;
            }
        }
        if (address == nullptr || !address->IsString() || address->AsString().empty() || !target) {
            // A bad entry is noted and skipped, so one mistake does not cost the rest of the
            // catalogue.
            note("The asset catalogue's entry " + std::to_string(index) + " is malformed");
        } else {
            catalogue.Add(address->AsString(), std::move(*target));
        }
        // Counts malformed entries too, so the number in the message is the zero-based position in
        // the list.
        ++index;
    }
    return catalogue;
}

void AssetCatalogue::Add(std::string address, CatalogueTarget target) {
    // A repeated address replaces the earlier target.
    entries_[std::move(address)] = std::move(target);
}

const CatalogueTarget* AssetCatalogue::Find(std::string_view address) const {
    // The map's std::less<> lets a string_view be looked up without building a string.
    auto it = entries_.find(address);
    return it == entries_.end() ? nullptr : &it->second;
}

CatalogueTarget AssetCatalogue::Resolve(std::string_view address, AssetType type) const {
    if (const CatalogueTarget* entry = Find(address)) return *entry;
    CatalogueTarget target;
    std::string_view rest = address;
    // Tested before the asset folder, because the scene folder lies inside it; the other order
    // would turn scenes into files. "Assets/AssetBundles/Scenes/MainMenu.scene" gives the scene
    // "MainMenu", whatever the type.
    if (StartsWith(rest, AssetBundleUtils::SCENE_FOLDER)) {
        rest.remove_prefix(std::string_view(AssetBundleUtils::SCENE_FOLDER).size());
        if (EndsWith(rest, AssetBundleUtils::SCENE_EXTENSION))
            rest.remove_suffix(std::string_view(AssetBundleUtils::SCENE_EXTENSION).size());
        return {CatalogueTarget::Kind::Scene, std::string(rest)};
    }
    if (StartsWith(rest, AssetBundleUtils::ASSET_FOLDER)) {
        rest.remove_prefix(std::string_view(AssetBundleUtils::ASSET_FOLDER).size());
        const std::string extension = AssetBundleUtils::GetAssetExtension(type);
        // "Assets/AssetBundles/Notes/Help.txt" gives "Notes/Help" when loaded as Text, but keeps
        // ".txt" for a type without an extension. An address outside the asset folder is kept
        // whole.
        if (!extension.empty() && EndsWith(rest, "." + extension)) rest.remove_suffix(extension.size() + 1);
    }
    target.kind = type == AssetType::ObjectTemplate ? CatalogueTarget::Kind::Template : CatalogueTarget::Kind::File;
    target.target = std::string(rest);
    return target;
}

}  // namespace brenmoor

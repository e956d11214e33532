#pragma once
// Our catalogue of addresses ("assets/AssetCatalogue.json"): each catalogue address with
// the file under the assets root, the registered object template, the scene or the shader
// it stands for:
//   {"entries": [{"address": "Assets/AssetBundles/BalanceData/DescriptionDatabase.asset",
//                 "file": "BalanceData/DescriptionDatabase"},
//                {"address": "Assets/AssetBundles/Scenes/MainMenu.scene", "scene": "MainMenu"},
//                {"address": "Shaders/Ground", "shader": "Lit"}, ...]}
// An address without an entry stands for itself less the asset folder and the extension
// the naming rule added (templates, files by address, scenes by name).
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "presentation/assets/AssetTypes.h"

namespace brenmoor {

struct CatalogueTarget {
    enum class Kind { File, Template, Scene, Shader };
    Kind kind = Kind::File;
    std::string target;
};

class AssetCatalogue {
public:
    static constexpr const char* Address = "AssetCatalogue.json";

    // Reads the catalogue text; malformed entries are skipped, and `error` (when given)
    // names the first. Text that is no JSON object gives an empty catalogue.
    static AssetCatalogue FromJson(std::string_view text, std::string* error = nullptr);

    void Add(std::string address, CatalogueTarget target);
    std::size_t size() const { return entries_.size(); }
    const CatalogueTarget* Find(std::string_view address) const;

    // What an address loaded as `type` stands for: its entry, else the address itself less
    // the asset folder and the naming rule's extension.
    CatalogueTarget Resolve(std::string_view address, AssetType type) const;

private:
    std::map<std::string, CatalogueTarget, std::less<>> entries_;
};

}  // namespace brenmoor

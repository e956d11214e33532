#pragma once
// The localisation loader over the language assets: the meta asset lists the languages, and
// each language's table is the asset named by its code, read only when that language is
// loaded. Only codes the meta asset lists are ever turned into asset addresses.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/localization/ILocalizationLoader.h"

namespace brenmoor::engine {
class AssetStore;
}

namespace brenmoor {

// Reads a localisation asset's text by address; none when there is no such asset.
class ILocalizationAssetLoader {
public:
    virtual ~ILocalizationAssetLoader() = default;
    virtual std::optional<std::string> LoadAsset(std::string_view path) = 0;
};

// Reads through the engine's asset store, as the asset manager's synchronous loads do.
class AssetManagerLocalizationAssetLoader final : public ILocalizationAssetLoader {
public:
    explicit AssetManagerLocalizationAssetLoader(std::shared_ptr<const engine::AssetStore> assets)
        : assets_(std::move(assets)) {}
    std::optional<std::string> LoadAsset(std::string_view path) override;

private:
    std::shared_ptr<const engine::AssetStore> assets_;
};

// One language's table.
struct LanguageDescription {
    std::string languageCode;
    std::map<std::string, std::string, std::less<>> values;

    // Reads `Key = Text` lines: blank lines and lines starting with '#' are skipped; the text
    // runs to the end of the line with surrounding spaces trimmed; "\n" in a text is a line
    // break and "\\" a backslash (other escapes, such as "\%", are kept for the tokens).
    // Later entries replace earlier ones.
    static LanguageDescription Parse(std::string languageCode, std::string_view fileText);
};

// The meta asset: one `code = name` line per language, in order, and one
// `sprite:code = address` line per language flag.
struct LanguagesMetaDescription {
    struct Entry {
        std::string code;
        std::string name;
    };
    std::string localizationPath = "BalanceData/Localization/";
    std::string localizationMetaPath = "LanguagesMeta";
    std::vector<Entry> languages;
    // Language code to the address of the language's flag sprite.
    std::map<std::string, std::string, std::less<>> spriteReferences;

    static LanguagesMetaDescription Parse(std::string_view fileText);
    const Entry* Find(std::string_view code) const;
    std::optional<std::string> GetLanguageName(std::string_view code) const;
    std::optional<std::string> GetLanguageSpriteReference(std::string_view code) const;
};

class ScriptableObjectLocalizationLoader final : public ILocalizationLoader {
public:
    // Reads the meta asset at `path` + `metaName` at once.
    ScriptableObjectLocalizationLoader(std::shared_ptr<ILocalizationAssetLoader> assetLoader, std::string path,
                                       std::string_view metaName);

    std::string GetLanguageName(std::string_view languageCode) const override;
    std::string GetLanguageValueOrDefault(std::string_view identifier) const override;
    bool HasIdentifier(std::string_view identifier) const override;
    void LoadDefaultLanguage(std::string_view defaultLanguageCode) override;
    // A code the meta asset does not list loads the default language in its place.
    void LoadLanguage(std::string_view languageCode) override;

    bool metaLoaded() const { return languagesMeta_.has_value(); }
    const LanguagesMetaDescription* languagesMeta() const { return languagesMeta_ ? &*languagesMeta_ : nullptr; }
    const std::vector<LanguagesMetaDescription::Entry>& languages() const;
    // The current language's table, none before one loaded.
    const LanguageDescription* currentLanguage() const { return currentLanguage_.get(); }
    const LanguageDescription* defaultLanguage() const { return defaultLanguage_.get(); }
    const std::string& loadedLanguageCode() const { return loadedLanguageCode_; }
    // How many language assets were read, for checks that loading is lazy.
    int languageReads() const { return languageReads_; }

private:
    std::shared_ptr<const LanguageDescription> Load(std::string_view code);

    std::shared_ptr<ILocalizationAssetLoader> assetLoader_;
    std::string path_;
    std::optional<LanguagesMetaDescription> languagesMeta_;
    std::shared_ptr<const LanguageDescription> defaultLanguage_;
    std::shared_ptr<const LanguageDescription> currentLanguage_;
    std::string loadedLanguageCode_;
    int languageReads_ = 0;
};

}  // namespace brenmoor

#pragma once
// The localisation: texts by key for each loaded language, the replacement tokens, and the
// process-wide current instance.
//
// The languages are configuration assets in the folder "BalanceData/Localization/": the meta
// asset "LanguagesMeta" lists them, one `code = display name` a line, and each language's
// texts are the asset named by its code (en -> en.txt). "en" is the default language.
//
// Language files are plain text, one entry a line: `Key = Text`. Blank lines and lines
// starting with '#' are skipped; the text runs to the end of the line with surrounding
// spaces trimmed; "\n" in a text is a line break and "\\" a backslash (other escapes, such as
// "\%", are kept for the token replacement).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/ILocalization.h"
#include "engine/Event.h"
#include "ui/localization/I18nConfiguration.h"
#include "ui/localization/ILocalizationLoader.h"

namespace brenmoor::engine {
class AssetStore;
}

namespace brenmoor {

class Localization : public ILocalization {
public:
    static constexpr const char* DefaultLanguageCode = "en";
    // Where the language assets live, and the name of the asset that lists them.
    static constexpr const char* LocalizationFolder = "BalanceData/Localization/";
    static constexpr const char* LanguagesMetaName = "LanguagesMeta";

    struct LanguageEntry {
        std::string code;
        std::string name;
    };

    explicit Localization(std::string languageCode = DefaultLanguageCode);
    // Texts come from the loader: the default language is loaded at once, then `languageCode`
    // (each language's table is read when it is first loaded).
    Localization(std::unique_ptr<ILocalizationLoader> loader, std::string languageCode);
    // As above, starting in the configuration's language; the configuration also gives the
    // token delimiters and keeps the chosen language.
    Localization(std::unique_ptr<II18nConfiguration> configuration, std::unique_ptr<ILocalizationLoader> loader);
    ~Localization() override;

    // The current localisation; nullptr before one is installed.
    static ILocalization* instance();
    // Installs the current localisation (not owned); nullptr removes it.
    static void SetInstance(ILocalization* localization);

    // Creates the localisation of the game over the language assets under
    // <assetsRoot>/BalanceData/Localization/ (read by a ScriptableObjectLocalizationLoader: the
    // default language and the current one only) and makes it the current instance.
    // Missing or unreadable assets leave the table empty (every lookup answers its key) and
    // give false in `loaded`. The result is owned by the caller and must outlive its use as
    // instance.
    static std::unique_ptr<Localization> InitializeDefault(const std::filesystem::path& assetsRoot,
                                                           bool* loaded = nullptr,
                                                           std::unique_ptr<II18nConfiguration> configuration = nullptr);

    // Adds the entries of a language file's text (later entries replace earlier ones).
    // Returns the number of entries read.
    size_t LoadTexts(std::string_view language, std::string_view fileText);
    // Reads the meta asset `folder` + `languagesMetaName` and then the texts of every language it
    // lists (the asset `folder` + code). A listed language without texts is skipped with a
    // warning. True when the meta asset and the default language's texts were read.
    bool LoadLanguages(const engine::AssetStore& assets, std::string_view folder = LocalizationFolder,
                       std::string_view languagesMetaName = LanguagesMetaName);
    // The languages of the meta asset, in its order (empty before LoadLanguages).
    const std::vector<LanguageEntry>& languages() const { return languages_; }
    void SetText(std::string_view language, std::string_view key, std::string_view text);

    // Sets the current language; with a loader the language's table is loaded (and
    // LanguageLoadedEvent raised).
    void SetLanguage(std::string languageCode);
    // Switches to a language and raises LanguageLoadedEvent, so that what is shown is
    // localised again. A code that no loaded language has (after LoadLanguages: one the meta
    // asset does not list) falls back to the default language.
    void LoadLanguage(std::string languageCode);
    // Stores the code under the preference key (when one is set) and loads the language.
    void SetLanguageCode(std::string languageCode);
    // Where SetLanguageCode stores the chosen language ("" stores nothing).
    void SetPreferenceKey(std::string key) { preferenceKey_ = std::move(key); }
    std::string defaultLanguageCode() const { return DefaultLanguageCode; }
    // Whether the current language's own table holds the identifier (the default language is
    // not consulted).
    bool HasIdentifier(std::string_view identifier) const;
    bool HasKey(std::string_view key) const { return HasIdentifier(key); }
    // Debug (asterisk) mode answers debug forms instead of texts, for Get and
    // GetWithReplacementTokens alike.
    void SetDebugMode(bool on) { debugMode_ = on; }
    bool debug() const { return debugMode_; }
    void SetDebug(bool on) { debugMode_ = on; }

    std::string languageCode() const override { return languageCode_; }
    using ILocalization::Get;
    std::string Get(std::string_view key) const override;
    // In debug mode: a known identifier's text with every word character (letter, digit or
    // underscore, one "*" per character) replaced by "*";
    // an unknown one as "'<identifier>' not registered"; an empty one as "Null or Empty".
    std::string GetWithReplacementTokens(std::string_view identifier) override;
    void SetReplacementToken(std::string_view token, std::string_view replacementValue) override;
    // The name given in the meta asset, else the built-in name of a supported language, else
    // the code itself.
    std::string GetLanguageName(std::string_view languageCode) const override;
    std::vector<std::string> GetSupportedLanguageCodes() const override {
        std::vector<std::string> codes;
        for (const LanguageEntry& entry : languages_) codes.push_back(entry.code);
        return codes;
    }

    // The token replacement alone, for tests and tools.
    static std::string ReplaceTokens(std::string_view text,
                                     const std::map<std::string, std::string, std::less<>>& tokens,
                                     char delimiter = '%', std::string_view escapedDelimiter = "\\%");
    const II18nConfiguration& configuration() const { return *configuration_; }

    // The loader the texts come from; none for tables filled by LoadTexts / LoadLanguages.
    ILocalizationLoader* loader() const { return loader_.get(); }

private:
    std::optional<std::string> Find(std::string_view key) const;
    std::optional<std::string> FindInCurrent(std::string_view key) const;
    std::string DebugValue(std::string_view identifier) const;

    std::string languageCode_;
    std::vector<LanguageEntry> languages_;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts_;
    std::map<std::string, std::string, std::less<>> pendingTokens_;
    bool debugMode_ = false;
    std::string preferenceKey_;
    std::unique_ptr<II18nConfiguration> configuration_;
    std::unique_ptr<ILocalizationLoader> loader_;
    engine::Subscription loaderLoaded_;
};

}  // namespace brenmoor

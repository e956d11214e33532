/*
 * Loads language tables on demand and answers text lookups from them. The constructor reads the
 * meta asset, and its list then decides which codes may be read at all. LoadDefaultLanguage should
 * come before LoadLanguage, because the latter falls back to the default table and shares it
 * instead of reading it twice. Both raise LanguageLoadedEvent once their table is in place.
 * Lookups try the current table, then the default one, and finally answer the identifier itself.
 */
#include "ui/localization/ScriptableObjectLocalizationLoader.h"

#include "engine/AssetStore.h"
#include "engine/Log.h"

namespace brenmoor {
namespace {

// The result is a view into the argument, so it lives only as long as that text. Dropping '\r'
// lets files with CRLF line ends parse like those with LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Pairs are consumed from left to right, so an escaped backslash followed by n gives a
        // backslash and an n, not a line break. A lone backslash at the end is kept.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
            out.push_back(s[i + 1] == 'n' ? '\n' : '\\');
            ++i;
            continue;
        }
        out.push_back(s[i]);
    }
    return out;
}

// Calls entry(key, text) for each `Key = Text` line (comments, blank and broken lines skipped).
template <typename Entry>
void ForEachEntry(std::string_view fileText, Entry entry) {
    while (!fileText.empty()) {
        const size_t end = fileText.find('\n');
        std::string_view line = fileText.substr(0, end);
        // A last line without '\n' is still handled: find gives npos, the line takes all that
        // remains, and the emptied view ends the loop.
        fileText = end == std::string_view::npos ? std::string_view{} : fileText.substr(end + 1);
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        // The first '=' splits the line, so "A = B = C" gives key "A" and text "B = C". An empty
        // text is passed on, an empty key is not.
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty()) continue;
        entry(key, Trim(line.substr(eq + 1)));
    }
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
}

}  // namespace

std::optional<std::string> AssetManagerLocalizationAssetLoader::LoadAsset(std::string_view path) {
    // Only a missing asset becomes nullopt; other exceptions from the store reach the caller.
    try {
        return assets_->ReadText(path);
    } catch (const engine::AssetNotFoundError& e) {
        engine::Log::Error(engine::Log::Format("[Localization] {0}", e.what()));
        return std::nullopt;
    }
}

LanguageDescription LanguageDescription::Parse(std::string languageCode, std::string_view fileText) {
    LanguageDescription language{std::move(languageCode), {}};
    ForEachEntry(fileText, [&](std::string_view key, std::string_view text) {
        language.values.insert_or_assign(std::string(key), Unescape(text));
    });
    return language;
}

LanguagesMetaDescription LanguagesMetaDescription::Parse(std::string_view fileText) {
    LanguagesMetaDescription meta;
    constexpr std::string_view kSpritePrefix = "sprite:";
    ForEachEntry(fileText, [&](std::string_view code, std::string_view name) {
        // "sprite:en = flags/en" stores "flags/en" under "en" and adds no language.
        if (code.starts_with(kSpritePrefix)) {
            meta.spriteReferences.emplace(std::string(Trim(code.substr(kSpritePrefix.size()))), std::string(name));
            return;
        }
        // The first line for a code wins here, whereas in a language table the last one does.
        // Names are stored without unescaping.
        if (meta.Find(code) == nullptr) meta.languages.push_back({std::string(code), std::string(name)});
    });
    return meta;
}

std::optional<std::string> LanguagesMetaDescription::GetLanguageName(std::string_view code) const {
    if (const Entry* entry = Find(code)) return entry->name;
    return std::nullopt;
}

std::optional<std::string> LanguagesMetaDescription::GetLanguageSpriteReference(std::string_view code) const {
    if (auto it = spriteReferences.find(code); it != spriteReferences.end()) return it->second;
    return std::nullopt;
}

// The pointer refers into languages and is invalid once that vector changes.
const LanguagesMetaDescription::Entry* LanguagesMetaDescription::Find(std::string_view code) const {
    for (const Entry& entry : languages)
        if (entry.code == code) return &entry;
    return nullptr;
}

ScriptableObjectLocalizationLoader::ScriptableObjectLocalizationLoader(
    std::shared_ptr<ILocalizationAssetLoader> assetLoader, std::string path, std::string_view metaName)
    : assetLoader_(std::move(assetLoader)), path_(std::move(path)) {
    // path_ is used because path has been moved from. If the read fails, languagesMeta_ stays
    // empty and Load refuses every code.
    if (std::optional<std::string> text = assetLoader_->LoadAsset(JoinPath(path_, metaName)))
        languagesMeta_ = LanguagesMetaDescription::Parse(*text);
}

const std::vector<LanguagesMetaDescription::Entry>& ScriptableObjectLocalizationLoader::languages() const {
    // A static empty list gives the returned reference something lasting to refer to when there is
    // no meta asset.
    static const std::vector<LanguagesMetaDescription::Entry> none;
    return languagesMeta_ ? languagesMeta_->languages : none;
}

std::string ScriptableObjectLocalizationLoader::GetLanguageName(std::string_view languageCode) const {
    const LanguagesMetaDescription::Entry* entry = languagesMeta_ ? languagesMeta_->Find(languageCode) : nullptr;
    return entry ? entry->name : std::string();
}

std::shared_ptr<const LanguageDescription> ScriptableObjectLocalizationLoader::Load(std::string_view code) {
    // Addresses come only from the listed codes, never from stored or outside text.
    const LanguagesMetaDescription::Entry* entry = languagesMeta_ ? languagesMeta_->Find(code) : nullptr;
    if (entry == nullptr) return nullptr;
    // Counted before the read, so a listed language whose asset is missing counts too.
    ++languageReads_;
    std::optional<std::string> text = assetLoader_->LoadAsset(JoinPath(path_, entry->code));
    if (!text) return nullptr;
    return std::make_shared<const LanguageDescription>(LanguageDescription::Parse(entry->code, *text));
}

void ScriptableObjectLocalizationLoader::LoadDefaultLanguage(std::string_view defaultLanguageCode) {
    defaultLanguage_ = Load(defaultLanguageCode);
    LanguageLoadedEvent.Invoke();
}

void ScriptableObjectLocalizationLoader::LoadLanguage(std::string_view languageCode) {
    // Keeps the code as requested, even when the default table is used in its place.
    loadedLanguageCode_ = std::string(languageCode);
    std::string_view code = languageCode;
    if (!languagesMeta_ || languagesMeta_->Find(code) == nullptr) {
        engine::Log::Warning(
            engine::Log::Format("[Localization] Unknown language {0}; using the default language", languageCode));
        // Without a default table the code becomes empty, and the steps below then leave
        // currentLanguage_ as it was.
        code = defaultLanguage_ ? std::string_view(defaultLanguage_->languageCode) : std::string_view();
    }
    // A table already current is not read again. With "en" as default, LoadLanguage("en") shares
    // the default's table, so languageReads_ stays at 1. A listed language whose asset is missing
    // leaves currentLanguage_ null; lookups then start at the default, and the next call tries the
    // read again.
    if (currentLanguage_ == nullptr || currentLanguage_->languageCode != code) {
        if (defaultLanguage_ && defaultLanguage_->languageCode == code)
            currentLanguage_ = defaultLanguage_;
        else if (!code.empty())
            currentLanguage_ = Load(code);
    }
    // Raised even when the table did not change, and only after currentLanguage_ is set, so that
    // handlers look up the new texts.
    LanguageLoadedEvent.Invoke();
}

// Can be false for an identifier that GetLanguageValueOrDefault still finds in the default table.
bool ScriptableObjectLocalizationLoader::HasIdentifier(std::string_view identifier) const {
    return currentLanguage_ && currentLanguage_->values.contains(identifier);
}

std::string ScriptableObjectLocalizationLoader::GetLanguageValueOrDefault(std::string_view identifier) const {
    const LanguageDescription* language = currentLanguage_ ? currentLanguage_.get() : defaultLanguage_.get();
    while (language != nullptr) {
        if (auto it = language->values.find(identifier); it != language->values.end()) return it->second;
        // Ends the search once the default table has been tried, so at most two tables are
        // visited. With "fr" current and "en" default, a key missing from both is sought in "fr",
        // then in "en", and then returned as it is.
        if (defaultLanguage_ == nullptr || language->languageCode == defaultLanguage_->languageCode) break;
        language = defaultLanguage_.get();
    }
    return std::string(identifier);
}

}  // namespace brenmoor

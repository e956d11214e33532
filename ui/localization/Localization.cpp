/*
 * Looks up texts by key in the current language, falls back on the default one, and fills
 * replacement tokens into them. An object works in one of two modes: with a loader, the loader
 * holds the texts and its load event is passed on; without one, they sit in tables filled by
 * LoadTexts, LoadLanguages or SetText. LoadLanguage sets the language code before listeners hear
 * of the change. Tokens set beforehand collect in the object until GetWithReplacementTokens uses
 * them up. Debug mode answers with masked texts instead.
 */
#include "ui/localization/Localization.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "data/saves/Prefs.h"
#include "engine/AssetStore.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "ui/localization/ScriptableObjectLocalizationLoader.h"

namespace brenmoor {
namespace {

// A word character of the debug form: letters, decimal digits, combining marks and connector
// punctuation. Outside ASCII the common punctuation and symbol blocks are not word characters;
// characters beyond the basic plane are kept as written.
bool IsWordCodePoint(char32_t c) {
    // The tests run in ascending order and depend on it: the next line would reject the ASCII
    // letters if they had not been answered here.
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    if (c <= 0xBF) return c == 0xAA || c == 0xB5 || c == 0xBA;
    if (c == 0xD7 || c == 0xF7) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return c == 0x203F || c == 0x2040 || c == 0x2054;
    if (c >= 0x2E00 && c <= 0x2E7F) return false;
    if (c >= 0x3000 && c <= 0x303F)
        return c == 0x3005 || c == 0x3006 || (c >= 0x3031 && c <= 0x3035) || c == 0x303B || c == 0x303C;
    if (c == 0x30A0 || c == 0x30FB) return false;
    if (c >= 0xE000 && c <= 0xF8FF) return false;
    if (c >= 0xFE10 && c <= 0xFE6F) return c == 0xFE33 || c == 0xFE34 || (c >= 0xFE4D && c <= 0xFE4F);
    if ((c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF3E) || c == 0xFF40 ||
        (c >= 0xFF5B && c <= 0xFF65))
        return false;
    // Whatever no range above has caught counts as a word character, which covers the letters of
    // most scripts without a full Unicode table.
    return c < 0x10000;
}

// The text with every word character replaced by one "*" (UTF-8 decoded; bytes that are not
// valid UTF-8 are kept).
std::string DebugForm(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length; 0 marks a stray continuation byte or an
        // impossible lead.
        size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut off by the end of the text is treated as invalid, which also keeps the
        // loop below inside the text.
        if (length == 0 || i + length > text.size()) length = 0;
        for (size_t k = 1; k < length; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont >> 6) != 0x2) {
                length = 0;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives 3 shifted left by 6, plus 29 hex,
            // which is E9 hex, a word character that becomes one "*".
            c = (c << 6) | (cont & 0x3F);
        }
        if (length == 0) {
            // Only one byte is copied, so decoding starts afresh at the next byte and a valid
            // character after a broken one is still recognised.
            out.push_back(text[i++]);
            continue;
        }
        if (IsWordCodePoint(c))
            out.push_back('*');
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

struct LanguageName {
    const char* code;
    const char* name;
};
// The last source of names for GetLanguageName, used when neither the loader nor the language list
// knows the code.
constexpr LanguageName kLanguageNames[] = {
    {"en", "English"},     {"ja", "日本語"},      {"fr", "Français"}, {"de", "Deutsch"},
    {"ko", "한국어"},      {"it", "Italiano"},    {"ru", "Русский"},  {"pt", "Português"},
    {"zh-CN", "简体中文"}, {"zh-TW", "繁體中文"}, {"es", "Español"},
};

}  // namespace

namespace {
// The empty preference key keeps the code inside the configuration, so nothing reaches the saved
// preferences.
std::unique_ptr<II18nConfiguration> UnstoredConfiguration(std::string languageCode) {
    auto configuration = std::make_unique<DefaultI18nConfiguration>("", "English");
    configuration->languageCode(languageCode);
    return configuration;
}
}  // namespace

// Without a loader the code is taken unchecked, and lookups find nothing until texts are added.
Localization::Localization(std::string languageCode)
    : languageCode_(languageCode), configuration_(UnstoredConfiguration(languageCode)) {}

// The code travels through the configuration and is read back by the constructor below, which also
// loads it.
Localization::Localization(std::unique_ptr<ILocalizationLoader> loader, std::string languageCode)
    : Localization(UnstoredConfiguration(languageCode), std::move(loader)) {}

// The loader must not be null, since it is used without a check. The steps build on each other:
// LoadLanguage at the end needs the language list to tell whether the code is listed.
Localization::Localization(std::unique_ptr<II18nConfiguration> configuration,
                           std::unique_ptr<ILocalizationLoader> loader)
    : languageCode_(DefaultLanguageCode), configuration_(std::move(configuration)), loader_(std::move(loader)) {
    std::string languageCode = configuration_->languageCode();
    if (languageCode.empty()) languageCode = configuration_->systemLanguageCodeOrDefault();
    if (auto* assets = dynamic_cast<ScriptableObjectLocalizationLoader*>(loader_.get()))
        for (const auto& entry : assets->languages()) languages_.push_back({entry.code, entry.name});
    // Subscribed before the first load, so that every load made through this object is passed on.
    loaderLoaded_ = loader_->LanguageLoadedEvent.Subscribe([this] { LanguageLoadedEvent.Invoke(); });
    loader_->LoadDefaultLanguage(configuration_->defaultLanguageCode());
    LoadLanguage(std::move(languageCode));
}

Localization::~Localization() = default;

// Without a loader this only switches the code: it does not check it and raises no event, unlike
// LoadLanguage.
void Localization::SetLanguage(std::string languageCode) {
    if (loader_) {
        LoadLanguage(std::move(languageCode));
        return;
    }
    languageCode_ = std::move(languageCode);
}

ILocalization* Localization::instance() { return ILocalization::instance(); }
void Localization::SetInstance(ILocalization* localization) { ILocalization::SetInstance(localization); }

std::unique_ptr<Localization> Localization::InitializeDefault(const std::filesystem::path& assetsRoot, bool* loaded,
                                                             std::unique_ptr<II18nConfiguration> configuration) {
    auto assetLoader =
        std::make_shared<AssetManagerLocalizationAssetLoader>(std::make_shared<const engine::AssetStore>(assetsRoot));
    auto loader =
        std::make_unique<ScriptableObjectLocalizationLoader>(assetLoader, LocalizationFolder, LanguagesMetaName);
    // The reference outlives the move below, because moving the unique_ptr leaves the loader
    // itself where it is.
    const ScriptableObjectLocalizationLoader& languages = *loader;
    if (configuration == nullptr) configuration = UnstoredConfiguration(DefaultLanguageCode);
    auto localization = std::make_unique<Localization>(std::move(configuration), std::move(loader));
    // Read only after the constructor has run, since that is what loads the default language.
    if (loaded) *loaded = languages.metaLoaded() && languages.defaultLanguage() != nullptr;
    // The instance is registered by plain pointer while the caller gets the ownership, so
    // discarding the returned object would destroy the one just registered.
    SetInstance(localization.get());
    return localization;
}

// Merges into the language's table: repeated keys take the new text and other keys stay. The
// result counts the entries parsed, not those newly added.
size_t Localization::LoadTexts(std::string_view language, std::string_view fileText) {
    LanguageDescription parsed = LanguageDescription::Parse(std::string(language), fileText);
    auto& table = texts_[std::string(language)];
    for (auto& [key, text] : parsed.values) table.insert_or_assign(key, std::move(text));
    return parsed.values.size();
}

bool Localization::LoadLanguages(const engine::AssetStore& assets, std::string_view folder,
                                 std::string_view languagesMetaName) {
    const std::string prefix(folder);
    std::string meta;
    try {
        meta = assets.ReadText(prefix + std::string(languagesMetaName));
    } catch (const engine::AssetNotFoundError& e) {
        engine::Log::Error(engine::Log::Format("[Localization] No languages meta asset: {0}", e.what()));
        return false;
    }
    // Cleared only once the meta text has been read, so a missing asset leaves the earlier list
    // intact.
    languages_.clear();
    for (auto& entry : LanguagesMetaDescription::Parse(meta).languages)
        languages_.push_back({std::move(entry.code), std::move(entry.name)});
    bool defaultLoaded = false;
    for (const LanguageEntry& language : languages_) {
        try {
            LoadTexts(language.code, assets.ReadText(prefix + language.code));
            if (language.code == DefaultLanguageCode) defaultLoaded = true;
        } catch (const engine::AssetNotFoundError& e) {
            // One missing file does not stop the others. The language stays listed, so it can
            // still be chosen, and its lookups fall back on the default.
            engine::Log::Warning(
                engine::Log::Format("[Localization] No texts for the language {0}: {1}", language.code, e.what()));
        }
    }
    return defaultLoaded;
}

void Localization::SetText(std::string_view language, std::string_view key, std::string_view text) {
    // Creates the table when there is none, which also makes LoadLanguage accept that code from
    // then on.
    texts_[std::string(language)].insert_or_assign(std::string(key), std::string(text));
}

std::optional<std::string> Localization::FindInCurrent(std::string_view key) const {
    if (loader_) {
        // Asked first because the loader's value lookup would hide a gap by returning the default
        // text or the identifier.
        if (!loader_->HasIdentifier(key)) return std::nullopt;
        return loader_->GetLanguageValueOrDefault(key);
    }
    auto table = texts_.find(languageCode_);
    if (table == texts_.end()) return std::nullopt;
    auto it = table->second.find(key);
    if (it == table->second.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> Localization::Find(std::string_view key) const {
    // The loader does its own fallback down to the identifier, so in this mode a missing key does
    // not come back as an empty optional.
    if (loader_) return loader_->GetLanguageValueOrDefault(key);
    if (std::optional<std::string> text = FindInCurrent(key)) return text;
    // The default language is consulted only when it is not already the current one.
    if (languageCode_ == DefaultLanguageCode) return std::nullopt;
    auto table = texts_.find(std::string_view(DefaultLanguageCode));
    if (table == texts_.end()) return std::nullopt;
    auto it = table->second.find(key);
    if (it == table->second.end()) return std::nullopt;
    return it->second;
}

// A key that only the default language holds gives false here, although Get still finds its text.
bool Localization::HasIdentifier(std::string_view identifier) const { return FindInCurrent(identifier).has_value(); }

void Localization::LoadLanguage(std::string languageCode) {
    if (loader_) {
        // The loader takes only listed languages; what it shows is the language in use.
        auto* assets = dynamic_cast<ScriptableObjectLocalizationLoader*>(loader_.get());
        // Only the asset loader has a list to check against; any other loader is taken to know the
        // code.
        const bool listed =
            assets == nullptr || std::any_of(languages_.begin(), languages_.end(),
                                             [&](const LanguageEntry& l) { return l.code == languageCode; });
        // Set before the loader runs, because its load event reaches the listeners from inside
        // that call and they may ask for the current code.
        languageCode_ = listed ? languageCode : std::string(DefaultLanguageCode);
        loader_->LoadLanguage(languageCode);
        return;
    }
    // Only languages with texts of their own are taken; anything else (a stale or edited
    // preference) shows the default language.
    const bool known =
        texts_.contains(languageCode) || std::any_of(languages_.begin(), languages_.end(),
                                                     [&](const LanguageEntry& l) { return l.code == languageCode; });
    // With only "en" and "fr" known, "xx" logs a warning and shows "en".
    if (!known) {
        engine::Log::Warning(
            engine::Log::Format("[Localization] Unknown language {0}; using {1}", languageCode, DefaultLanguageCode));
        languageCode = DefaultLanguageCode;
    }
    languageCode_ = std::move(languageCode);
    LanguageLoadedEvent.Invoke();
}

// Saves the choice and then applies it. The code is stored as requested, before LoadLanguage may
// replace an unknown one with the default.
void Localization::SetLanguageCode(std::string languageCode) {
    if (!preferenceKey_.empty()) {
        if (engine::Preferences* store = Prefs::Store()) store->SetString(preferenceKey_, languageCode);
    } else {
        configuration_->languageCode(languageCode);
    }
    LoadLanguage(std::move(languageCode));
}

std::string Localization::DebugValue(std::string_view identifier) const {
    if (identifier.empty()) return "Null or Empty";
    // Searches the current language alone, so a text that exists only in the default one is
    // reported as not registered. A found text such as "Hi, Bob!" becomes "**, ***!".
    if (std::optional<std::string> text = FindInCurrent(identifier)) return DebugForm(*text);
    std::string result;
    // The 17 extra characters are the opening quote and the 16 of the closing part.
    result.reserve(identifier.size() + 17);
    result.push_back('\'');
    result.append(identifier);
    result.append("' not registered");
    return result;
}

std::string Localization::Get(std::string_view key) const {
    if (debugMode_) return DebugValue(key);
    std::optional<std::string> text = Find(key);
    return text ? std::move(*text) : std::string(key);
}

// Replaces each delimited name by its value, then turns escaped delimiters into plain ones. With
// name set to Bob, "Hi %name%, 100\%" has its pair at 3 and 8; the last % is escaped and opens
// nothing, so the result is "Hi Bob, 100%".
std::string Localization::ReplaceTokens(std::string_view text,
                                        const std::map<std::string, std::string, std::less<>>& tokens,
                                        char delimiter, std::string_view escapedDelimiter) {
    // A delimiter is any one not preceded by a backslash (the first character always is one).
    auto nextDelimiter = [&](size_t from) -> size_t {
        for (size_t i = from; i < text.size(); ++i)
            if (text[i] == delimiter && (i == 0 || text[i - 1] != '\\')) return i;
        return std::string_view::npos;
    };
    std::string out;
    out.reserve(text.size());
    size_t s = 0;
    while (s < text.size()) {
        const size_t open = nextDelimiter(s);
        if (open == std::string_view::npos) break;
        const size_t close = nextDelimiter(open + 1);
        // An opening delimiter without a partner is no token: the rest of the text is copied after
        // the loop, delimiter included.
        if (close == std::string_view::npos) break;
        out.append(text.substr(s, open - s));
        // A token the table lacks disappears with its delimiters.
        if (auto it = tokens.find(text.substr(open + 1, close - open - 1)); it != tokens.end()) out += it->second;
        // Scanning goes on behind the token, so an inserted value is not searched for further
        // tokens. Two delimiters in a row form a token with an empty name.
        s = close + 1;
    }
    if (s < text.size()) out.append(text.substr(s));
    // Escaped delimiters read as plain ones everywhere, inserted values included.
    if (!escapedDelimiter.empty()) {
        // An empty escape sequence must not get here: it would match at every position without
        // moving forward, and the loop would not end.
        std::string unescaped;
        unescaped.reserve(out.size());
        for (size_t i = 0; i < out.size();) {
            if (out.compare(i, escapedDelimiter.size(), escapedDelimiter) == 0) {
                unescaped.push_back(delimiter);
                i += escapedDelimiter.size();
            } else {
                unescaped.push_back(out[i++]);
            }
        }
        out = std::move(unescaped);
    }
    return out;
}

std::string Localization::GetWithReplacementTokens(std::string_view identifier) {
    // Debug mode answers at once and leaves the pending tokens for the next caller.
    if (debugMode_) return DebugValue(identifier);
    const std::optional<std::string> text = Find(identifier);
    // Without a text the identifier itself serves as the template, so tokens inside it are
    // replaced too.
    std::string result = ReplaceTokens(text ? std::string_view(*text) : identifier, pendingTokens_,
                                       configuration_->replacementTokenDelimiter(),
                                       configuration_->escapedReplacementTokenDelimiter());
    // Tokens serve one lookup only, whether or not the text used them; otherwise they would leak
    // into the next text.
    pendingTokens_.clear();
    return result;
}

void Localization::SetReplacementToken(std::string_view token, std::string_view replacementValue) {
    // Setting the same token again before the lookup replaces its value. Get neither uses nor
    // clears these tokens.
    pendingTokens_.insert_or_assign(std::string(token), std::string(replacementValue));
}

// Tries the loader, the language list and the built-in names in turn, and returns the code itself
// when none has a name.
std::string Localization::GetLanguageName(std::string_view code) const {
    if (loader_)
        if (std::string name = loader_->GetLanguageName(code); !name.empty()) return name;
    for (const LanguageEntry& l : languages_)
        if (code == l.code) return l.name;
    for (const auto& l : kLanguageNames)
        if (code == l.code) return l.name;
    return std::string(code);
}

}  // namespace brenmoor

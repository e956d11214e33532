// What a screen still shows in English after the player switched to another language: a shown
// text that is the English text of a key whose text in that language differs, and that is no
// text of that language (names, numbers and words both languages share do not count). Texts
// with tokens ("Spend %amount% more ...") match whatever the tokens were filled with; letters
// compare in either case.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "StartupFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "ui/localization/ScriptableObjectLocalizationLoader.h"

namespace brenmoor::testing {
namespace language_faults {

// The text as it reads, without its rich-text tags, in small letters (titles are written in
// capitals from their texts).
inline std::string Plain(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        plain += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    }
    return plain;
}

// One text of a table, cut at its tokens: the literal pieces between them.
struct Pattern {
    std::vector<std::string> pieces;
    bool tokens = false;

    bool Matches(std::string_view text) const {
        if (!tokens) return text == pieces.front();
        const std::string& first = pieces.front();
        const std::string& last = pieces.back();
        if (text.size() < first.size() + last.size() || text.substr(0, first.size()) != first ||
            text.substr(text.size() - last.size()) != last)
            return false;
        std::size_t at = first.size();
        const std::size_t end = text.size() - last.size();
        for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
            const std::size_t found = text.substr(0, end).find(pieces[i], at);
            if (found == std::string_view::npos) return false;
            at = found + pieces[i].size();
        }
        return true;
    }
    // Enough words outside the tokens to tell a language by ("%amount%s" tells nothing).
    bool Telling() const {
        int letters = 0;
        for (const std::string& piece : pieces)
            for (const char c : piece) letters += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
        return letters >= 4;
    }
};

inline Pattern PatternOf(const std::string& text) {
    Pattern pattern;
    std::string piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '%') {
            piece += '%';
            ++i;
        } else if (text[i] == '%') {
            const std::size_t close = text.find('%', i + 1);
            if (close == std::string::npos) {
                piece += text.substr(i);
                break;
            }
            pattern.pieces.push_back(piece);
            piece.clear();
            pattern.tokens = true;
            i = close;
        } else {
            piece += text[i];
        }
    }
    pattern.pieces.push_back(piece);
    for (std::string& each : pattern.pieces) each = Plain(each);
    return pattern;
}

class EnglishLeft {
public:
    // The shipped tables of English and of `language`.
    explicit EnglishLeft(const std::string& language) {
        const LanguageDescription english =
            LanguageDescription::Parse("en", ReadSourceFile("assets/BalanceData/Localization/en.txt"));
        const LanguageDescription other = LanguageDescription::Parse(
            language, ReadSourceFile("assets/BalanceData/Localization/" + language + ".txt"));
        for (const auto& [key, text] : other.values) {
            Pattern pattern = PatternOf(text);
            if (pattern.Telling() || !pattern.tokens) translated_.push_back(std::move(pattern));
        }
        for (const auto& [key, text] : english.values) {
            const auto found = other.values.find(key);
            if (found != other.values.end() && found->second == text) continue;
            Pattern pattern = PatternOf(text);
            if (pattern.Telling() || !pattern.tokens) englishOnly_.push_back({key, std::move(pattern)});
        }
    }

    // The key whose English text `shown` is, when it is no text of the other language; empty
    // otherwise.
    std::string KeyOf(std::string_view shown) const {
        const std::string text = Plain(shown);
        if (text.empty()) return {};
        for (const Pattern& pattern : translated_)
            if (pattern.Matches(text)) return {};
        for (const auto& [key, pattern] : englishOnly_)
            if (pattern.Matches(text)) return key;
        return {};
    }

    // Every text shown under `root` that is still English, as "path: text (key)".
    std::vector<std::string> Under(const engine::GameObject& root) const {
        std::vector<std::string> left;
        for (engine::Text* text : const_cast<engine::GameObject&>(root).GetComponentsInChildren<engine::Text>(false)) {
            if (!text->enabled() || !text->gameObject().activeInHierarchy()) continue;
            const std::string key = KeyOf(text->text);
            if (!key.empty()) left.push_back(PathOf(text->gameObject()) + ": \"" + text->text + "\" (" + key + ")");
        }
        return left;
    }

    static std::string PathOf(const engine::GameObject& object) {
        std::string path = object.name();
        for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        return path;
    }

private:
    struct Keyed {
        std::string key;
        Pattern pattern;
    };
    std::vector<Pattern> translated_;
    std::vector<Keyed> englishOnly_;
};

}  // namespace language_faults
}  // namespace brenmoor::testing

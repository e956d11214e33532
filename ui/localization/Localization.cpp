#include "ui/localization/Localization.h"

#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>

namespace brenmoor {
namespace {

std::atomic<ILocalization*> g_instance{nullptr};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            if (s[i + 1] == 'n') { out.push_back('\n'); ++i; continue; }
            if (s[i + 1] == '\\') { out.push_back('\\'); ++i; continue; }
        }
        out.push_back(s[i]);
    }
    return out;
}

bool IsWordChar(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80; }

struct LanguageName {
    const char* code;
    const char* name;
};
constexpr LanguageName kLanguageNames[] = {
    {"en", "English"},  {"ja", "日本語"},    {"fr", "Français"},  {"de", "Deutsch"},
    {"ko", "한국어"},     {"it", "Italiano"}, {"ru", "Русский"},   {"pt", "Português"},
    {"zh-CN", "简体中文"}, {"zh-TW", "繁體中文"}, {"es", "Español"},
};

}  // namespace

Localization::Localization(std::string languageCode) : languageCode_(std::move(languageCode)) {}

ILocalization* Localization::instance() { return g_instance.load(std::memory_order_acquire); }
void Localization::SetInstance(ILocalization* localization) { g_instance.store(localization, std::memory_order_release); }

std::unique_ptr<Localization> Localization::InitializeDefault(const std::filesystem::path& assetsRoot, bool* loaded) {
    auto localization = std::make_unique<Localization>(DefaultLanguageCode);
    const bool ok = localization->LoadFile(DefaultLanguageCode, assetsRoot / "Localization" / "en.txt");
    if (loaded) *loaded = ok;
    SetInstance(localization.get());
    return localization;
}

size_t Localization::LoadTexts(std::string_view language, std::string_view fileText) {
    size_t count = 0;
    auto& table = texts_[std::string(language)];
    while (!fileText.empty()) {
        const size_t end = fileText.find('\n');
        std::string_view line = fileText.substr(0, end);
        fileText = end == std::string_view::npos ? std::string_view{} : fileText.substr(end + 1);
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty()) continue;
        table.insert_or_assign(std::string(key), Unescape(Trim(line.substr(eq + 1))));
        ++count;
    }
    return count;
}

bool Localization::LoadFile(std::string_view language, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return false;
    LoadTexts(language, content.str());
    return true;
}

void Localization::SetText(std::string_view language, std::string_view key, std::string_view text) {
    texts_[std::string(language)].insert_or_assign(std::string(key), std::string(text));
}

const std::string* Localization::Find(std::string_view key) const {
    for (const std::string_view lang : {std::string_view(languageCode_), std::string_view(DefaultLanguageCode)}) {
        auto table = texts_.find(lang);
        if (table == texts_.end()) continue;
        auto it = table->second.find(key);
        if (it != table->second.end()) return &it->second;
    }
    return nullptr;
}

bool Localization::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::string Localization::Get(std::string_view key) const {
    const std::string* text = Find(key);
    return text ? *text : std::string(key);
}

std::string Localization::ReplaceTokens(std::string_view text,
                                        const std::map<std::string, std::string, std::less<>>& tokens) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == '%') {
            out.push_back('%');
            i += 2;
            continue;
        }
        if (c != '%') {
            out.push_back(c);
            ++i;
            continue;
        }
        // A token runs to the next unescaped '%'; an unclosed one is kept as written.
        std::string name;
        size_t j = i + 1;
        bool closed = false;
        while (j < text.size()) {
            if (text[j] == '\\' && j + 1 < text.size() && text[j + 1] == '%') {
                name.push_back('%');
                j += 2;
                continue;
            }
            if (text[j] == '%') {
                closed = true;
                break;
            }
            name.push_back(text[j++]);
        }
        if (!closed) {
            out.append(text.substr(i));
            break;
        }
        if (auto it = tokens.find(name); it != tokens.end()) out += it->second;
        i = j + 1;
    }
    return out;
}

std::string Localization::GetWithReplacementTokens(std::string_view identifier) {
    std::string result;
    const std::string* text = Find(identifier);
    if (debugMode_) {
        if (identifier.empty()) result = "Null or Empty";
        else if (!text) {
            result.reserve(identifier.size() + 17);
            result.push_back('\'');
            result.append(identifier);
            result.append("' not registered");
        }
        else {
            result = *text;
            for (char& ch : result)
                if (IsWordChar(static_cast<unsigned char>(ch))) ch = '*';
        }
    } else {
        result = text ? ReplaceTokens(*text, pendingTokens_) : std::string(identifier);
    }
    pendingTokens_.clear();
    return result;
}

void Localization::SetReplacementToken(std::string_view token, std::string_view replacementValue) {
    pendingTokens_.insert_or_assign(std::string(token), std::string(replacementValue));
}

std::string Localization::GetLanguageName(std::string_view code) const {
    for (const auto& l : kLanguageNames)
        if (code == l.code) return l.name;
    return std::string(code);
}

}  // namespace brenmoor

#include "core/utils/StringUtils.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace brenmoor {
namespace {
bool IsBreak(char c) { return c == '\r' || c == '\n'; }
int32_t Size(std::string_view s) { return static_cast<int32_t>(s.size()); }
}  // namespace

int32_t StringUtils::FindNextUnescapedCharacterIndex(std::string_view s, char character, int32_t index) {
    if (index < 0) index = 0;
    for (int32_t i = index; i < Size(s); ++i) {
        if (s[static_cast<size_t>(i)] != character) continue;
        if (i > 0 && s[static_cast<size_t>(i - 1)] == '\\') continue;
        return i;
    }
    return -1;
}

int32_t StringUtils::FindPreviousUnescapedCharacterIndex(std::string_view s, char character, int32_t index) {
    if (index >= Size(s)) index = Size(s) - 1;
    for (int32_t i = index; i >= 0; --i) {
        if (s[static_cast<size_t>(i)] != character) continue;
        if (i > 0 && s[static_cast<size_t>(i - 1)] == '\\') continue;
        return i;
    }
    return -1;
}

int32_t StringUtils::FindPreviousNonWhitespaceCharacter(std::string_view s, int32_t index) {
    if (index >= Size(s)) index = Size(s) - 1;
    for (int32_t i = index; i >= 0; --i)
        if (!std::isspace(static_cast<unsigned char>(s[static_cast<size_t>(i)]))) return i;
    return -1;
}

int32_t StringUtils::FindLineStartIndex(std::string_view s, int32_t fromIndex) {
    if (fromIndex >= Size(s)) fromIndex = Size(s) - 1;
    for (int32_t i = fromIndex; i >= 0; --i)
        if (IsBreak(s[static_cast<size_t>(i)])) return i + 1;
    return 0;
}

int32_t StringUtils::FindNextLineStartIndex(std::string_view s, int32_t fromIndex) {
    if (fromIndex < 0) fromIndex = 0;
    for (int32_t i = fromIndex; i < Size(s); ++i) {
        if (!IsBreak(s[static_cast<size_t>(i)])) continue;
        int32_t next = i;
        if (s[static_cast<size_t>(next)] == '\r') ++next;
        if (next < Size(s) && s[static_cast<size_t>(next)] == '\n') ++next;
        return next < Size(s) ? next : -1;
    }
    return -1;
}

int32_t StringUtils::GetLineIndentLevel(std::string_view s, int32_t fromIndex, int32_t indentSpaceCount) {
    const int32_t start = FindLineStartIndex(s, fromIndex);
    int32_t end = FindNextLineStartIndex(s, start);
    if (end < 0) end = Size(s);
    int32_t levels = 0;
    int32_t blanks = 0;
    for (int32_t i = start; i < end; ++i) {
        const char c = s[static_cast<size_t>(i)];
        if (c == '\t') {
            ++levels;
            blanks = 0;
        } else if (c == ' ') {
            if (++blanks == indentSpaceCount) {
                ++levels;
                blanks = 0;
            }
        } else {
            break;
        }
    }
    return levels;
}

std::map<std::string, std::string> StringUtils::ParseUrlParameters(std::string_view text) {
    std::map<std::string, std::string> result;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            std::vector<std::string_view> parts;
            size_t p = 0;
            while (p <= piece.size()) {
                size_t q = piece.find('=', p);
                if (q == std::string_view::npos) q = piece.size();
                if (q > p) parts.push_back(piece.substr(p, q - p));
                p = q + 1;
            }
            if (parts.size() == 2) result[std::string(parts[0])] = std::string(parts[1]);
        }
        start = end + 1;
    }
    return result;
}

std::string StringUtils::FilterEmojis(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size();) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        size_t length = 1;
        if (c >= 0xF0 && c <= 0xF7)
            length = 4;  // a four-byte sequence: outside the basic plane
        else if (c >= 0xE0)
            length = 3;
        else if (c >= 0xC0)
            length = 2;
        if (i + length > value.size()) length = value.size() - i;
        if (!(c >= 0xF0 && c <= 0xF7)) out.append(value.substr(i, length));
        i += length;
    }
    return out;
}

std::vector<int32_t> StringUtils::AllIndexesOf(std::string_view str, std::string_view value,
                                               StringComparison comparison) {
    if (value.empty()) throw std::invalid_argument("the string to find may not be empty (Parameter 'value')");
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string haystack = comparison == StringComparison::OrdinalIgnoreCase ? lower(str) : std::string(str);
    const std::string needle = comparison == StringComparison::OrdinalIgnoreCase ? lower(value) : std::string(value);
    std::vector<int32_t> indexes;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + needle.size()))
        indexes.push_back(static_cast<int32_t>(at));
    return indexes;
}

std::string PathUtils::Combine(const std::vector<std::string>& paths) {
    if (paths.empty()) return {};
    std::filesystem::path joined;
    for (const std::string& part : paths) joined /= part;
    return joined.string();
}

}  // namespace brenmoor

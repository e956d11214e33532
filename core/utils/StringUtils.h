#pragma once
// Searching texts (escaped characters, lines, indentation, every occurrence), URL query
// parameters, emoji removal and path joining. Positions are byte positions of the text.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brenmoor {

enum class StringComparison : int32_t { Ordinal = 0, OrdinalIgnoreCase = 1 };

class StringUtils {
public:
    static constexpr int32_t DEFAULT_SPACE_COUNT_INDENT = 4;

    // The next occurrence at or after index not directly after a backslash; -1 when none.
    static int32_t FindNextUnescapedCharacterIndex(std::string_view stringToSearch, char character, int32_t index);
    static int32_t FindPreviousUnescapedCharacterIndex(std::string_view stringToSearch, char character, int32_t index);
    static int32_t FindPreviousNonWhitespaceCharacter(std::string_view stringToSearch, int32_t index);
    static int32_t FindLineStartIndex(std::string_view stringToSearch, int32_t fromIndex);
    // The start of the next line, or -1 when there is none or the break ends the text.
    static int32_t FindNextLineStartIndex(std::string_view stringToSearch, int32_t fromIndex);
    static int32_t GetLineIndentLevel(std::string_view stringToSearch, int32_t fromIndex,
                                      int32_t indentSpaceCount = DEFAULT_SPACE_COUNT_INDENT);
    // "a=1&b=2": pieces split at "&" and "=", empty pieces dropped, only key=value pieces
    // kept, a later key replacing an earlier one; nothing is unescaped.
    static std::map<std::string, std::string> ParseUrlParameters(std::string_view urlParameters);
    // Removes every character outside the basic multilingual plane (most emoji).
    static std::string FilterEmojis(std::string_view value);
    // Every non-overlapping occurrence; throws std::invalid_argument for an empty value.
    static std::vector<int32_t> AllIndexesOf(std::string_view str, std::string_view value,
                                             StringComparison comparisonType = StringComparison::Ordinal);
};

class PathUtils {
public:
    // The parts joined with the platform's separator; a later absolute part replaces what came before.
    static std::string Combine(const std::vector<std::string>& paths);
};

}  // namespace brenmoor

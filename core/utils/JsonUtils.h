#pragma once
// Positions in a JSON text, for editing stored JSON by hand: where a field's object or array
// value ends, and where the field name before a position starts.
#include <cstdint>
#include <string_view>

namespace brenmoor {

class JsonUtils {
public:
    // The position after the object or array value of the field whose opening quote is at
    // fieldStartIndex (-1 for an unclosed string; the text's length when the text ends first).
    // Throws std::invalid_argument when that character is not a double quote.
    static int32_t GetFieldEndIndex(std::string_view json, int32_t fieldStartIndex);
    // The opening quote of the quoted text before the one at fromIndex. Throws
    // std::invalid_argument when that character is not a double quote.
    static int32_t GetPreviousFieldNameIndex(std::string_view json, int32_t fromIndex);
};

}  // namespace brenmoor

#include "core/utils/JsonUtils.h"

#include <stdexcept>

#include "core/utils/StringUtils.h"

namespace brenmoor {
namespace {
bool IsQuoteAt(std::string_view json, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < json.size() && json[static_cast<size_t>(index)] == '"';
}
}  // namespace

int32_t JsonUtils::GetFieldEndIndex(std::string_view json, int32_t fieldStartIndex) {
    if (!IsQuoteAt(json, fieldStartIndex))
        throw std::invalid_argument(
            "This method should only be called with the start index pointing to the character '\"' of the field.");
    const size_t colon = json.find(':', static_cast<size_t>(fieldStartIndex));
    const auto length = static_cast<int32_t>(json.size());
    if (colon == std::string_view::npos) return length;
    int32_t brackets = 0;
    int32_t braces = 0;
    bool outsideObject = true;
    for (auto i = static_cast<int32_t>(colon); i < length; ++i) {
        switch (json[static_cast<size_t>(i)]) {
            case '"':
                i = StringUtils::FindNextUnescapedCharacterIndex(json, '"', i + 1);
                if (i < 0) return -1;
                break;
            case '[': ++brackets; break;
            case ']':
                --brackets;
                if (brackets == 0 && outsideObject) return i + 1;
                break;
            case '{':
                ++braces;
                outsideObject = braces == 0;
                break;
            case '}':
                --braces;
                if (braces == 0 && brackets == 0) return i + 1;
                outsideObject = braces == 0;
                break;
            default: break;
        }
    }
    return length;
}

int32_t JsonUtils::GetPreviousFieldNameIndex(std::string_view json, int32_t fromIndex) {
    if (!IsQuoteAt(json, fromIndex))
        throw std::invalid_argument(
            "This method should only be called with the start index pointing to the character '\"' of a field.");
    const int32_t closing = StringUtils::FindPreviousUnescapedCharacterIndex(json, '"', fromIndex - 1);
    if (closing < 0) return -1;
    return StringUtils::FindPreviousUnescapedCharacterIndex(json, '"', closing - 1);
}

}  // namespace brenmoor

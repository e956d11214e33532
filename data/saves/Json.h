#pragma once
// The compact JSON text reader and writer that save files, node records in preferences,
// backend bodies and messenger payloads all go through. Pure functions: any thread.
#include <string>
#include <string_view>

#include "data/saves/JsonValue.h"

namespace brenmoor {

class Json {
public:
    // Deeper nesting than this makes the whole text unreadable (none).
    static constexpr int MaxDepth = 128;

    // Compact text, no whitespace at all.
    static std::string Serialize(const JsonValue& value);
    // The parsed value, or none (null) for empty or malformed text.
    static JsonValue Deserialize(std::string_view json);

    // Writers of single tokens, shared with the node writer.
    static void AppendValue(std::string& out, const JsonValue& value);
    // A JSON string: the escapes \" \\ \b \f \n \r \t, characters 32..126 as they are, every
    // other UTF-16 code unit as \u and four lower-case hexadecimal digits (surrogate pairs for
    // characters beyond the basic plane). A byte that is no UTF-8 is written as the lone low
    // surrogate \udc80..\udcff, which the reader turns back into that byte, so that texts
    // differing only in malformed bytes stay apart.
    static void AppendString(std::string& out, std::string_view utf8);
    static void AppendInt(std::string& out, int64_t value);
    static void AppendUInt(std::string& out, uint64_t value);
    // Shortest round-trip text with a point. Exponent form ("1E+20", "1E-05") when the number is
    // below 0.0001 or has more integer digits than max(its digit count, 17) (9 for 32-bit floats).
    // Not-a-number and infinities are written as null.
    static void AppendDouble(std::string& out, double value);
    static void AppendFloat(std::string& out, float value);
};

}  // namespace brenmoor

#include "data/saves/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace brenmoor {

namespace {

const char kHex[] = "0123456789abcdef";

void AppendEscapeUnit(std::string& out, uint32_t unit) {
    char buf[6] = {'\\', 'u', kHex[(unit >> 12) & 15], kHex[(unit >> 8) & 15], kHex[(unit >> 4) & 15], kHex[unit & 15]};
    out.append(buf, 6);
}

// Shortest round-trip digits in the platform's general form: fixed notation while the point
// falls within max(digit count, roundTripDigits) places of the first digit and the number is at
// least 0.0001; otherwise one digit, the rest after a point, and "E" with a sign and at least
// two exponent digits.
template <class F>
void AppendFloating(std::string& out, F value, int roundTripDigits) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    // buf: [-]d[.ddd]e(+|-)xx
    const char* p = buf;
    const char* end = r.ptr;
    bool negative = *p == '-';
    if (negative) ++p;
    char digits[32];
    int n = 0;
    while (p < end && *p != 'e') {
        if (*p != '.') digits[n++] = *p;
        ++p;
    }
    int exponent = 0;
    if (p < end) std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    if (negative) out.push_back('-');
    const int pointAt = exponent + 1;  // digits before the point
    if (pointAt > std::max(n, roundTripDigits) || pointAt < -3) {
        out.push_back(digits[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(digits + 1, n - 1);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        int e = exponent < 0 ? -exponent : exponent;
        if (e < 10) out.push_back('0');
        char eb[8];
        auto er = std::to_chars(eb, eb + sizeof eb, e);
        out.append(eb, er.ptr);
        return;
    }
    if (exponent >= 0) {
        int intDigits = exponent + 1;
        if (intDigits >= n) {
            out.append(digits, n);
            out.append(static_cast<size_t>(intDigits - n), '0');
        } else {
            out.append(digits, intDigits);
            out.push_back('.');
            out.append(digits + intDigits, n - intDigits);
        }
    } else {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out.append(digits, n);
    }
}

// Character classes of the reader, one table lookup each.
enum : uint8_t { kSpace = 1, kBreak = 2, kPlain = 4 };
struct CharClasses {
    uint8_t of[256] = {};
    constexpr CharClasses() {
        for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) of[static_cast<unsigned char>(c)] |= kSpace | kBreak;
        for (char c : {'{', '}', '[', ']', ',', ':', '"'}) of[static_cast<unsigned char>(c)] |= kBreak;
        for (int c = 0; c < 256; ++c)
            if (c != '"' && c != '\\') of[c] |= kPlain;  // taken as it is inside a string
    }
};
constexpr CharClasses kClasses;

inline bool IsWordBreak(char c) { return (kClasses.of[static_cast<unsigned char>(c)] & kBreak) != 0; }
inline bool IsSpace(char c) { return (kClasses.of[static_cast<unsigned char>(c)] & kSpace) != 0; }
inline bool IsPlain(char c) { return (kClasses.of[static_cast<unsigned char>(c)] & kPlain) != 0; }

// Elements of the arrays being read, one list per nesting level, kept from parse
// to parse (per thread) so that a document's containers are filled without growing: each is
// made once at its final size.
struct ParseScratch {
    std::vector<JsonValue::Array> arrays;
    ParseScratch() : arrays(Json::MaxDepth + 2) {}
};
ParseScratch& Scratch() {
    thread_local ParseScratch scratch;
    return scratch;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

class Parser {
public:
    explicit Parser(std::string_view text) : p_(text.data()), end_(text.data() + text.size()), scratch_(Scratch()) {}

    JsonValue ParseTop() {
        JsonValue v;
        if (!ParseValue(v, 0)) return JsonValue();
        return v;
    }

private:
    const char* p_;
    const char* end_;
    ParseScratch& scratch_;

    void SkipSpace() {
        while (p_ < end_ && IsSpace(*p_)) ++p_;
    }

    // False: the whole text is unreadable.
    bool ParseValue(JsonValue& out, int depth) {
        SkipSpace();
        if (p_ >= end_) {
            out = JsonValue();
            return true;
        }
        char c = *p_;
        switch (c) {
            case '{': return ParseObject(out, depth + 1);
            case '[': return ParseArray(out, depth + 1);
            case '"': out = JsonValue(std::string()); return ParseString(out.AsString());
            case '}':
            case ']':
            case ',':
            case ':': out = JsonValue(); return true;
            default: break;
        }
        const char* start = p_;
        if (c == '-' || (c >= '0' && c <= '9')) {
            if (ScanInteger(out)) return true;
            p_ = start;
        }
        while (p_ < end_ && !IsWordBreak(*p_)) ++p_;
        std::string_view word(start, static_cast<size_t>(p_ - start));
        if (c == '-' || (c >= '0' && c <= '9')) {
            out = ParseNumber(word);
        } else if (word == "true") {
            out = JsonValue(true);
        } else if (word == "false") {
            out = JsonValue(false);
        } else {
            out = JsonValue();  // null and any other word
        }
        return true;
    }

    // The common case in one pass: an optional minus, digits, then the end of the word. False
    // (nothing consumed that matters) for anything else, which the general reading handles.
    bool ScanInteger(JsonValue& out) {
        const char* p = p_;
        const bool negative = *p == '-';
        if (negative) ++p;
        const char* digits = p;
        uint64_t value = 0;
        while (p < end_ && static_cast<unsigned>(*p - '0') < 10u) {
            const unsigned d = static_cast<unsigned>(*p - '0');
            if (value > (UINT64_MAX - d) / 10) return false;
            value = value * 10 + d;
            ++p;
        }
        if (p == digits || (p < end_ && !IsWordBreak(*p))) return false;
        // Beyond the 64-bit signed range the word does not read as an integer: 0.
        if (negative)
            out = JsonValue(value <= uint64_t{1} << 63 ? static_cast<int64_t>(0 - value) : int64_t{0});
        else
            out = JsonValue(value <= static_cast<uint64_t>(INT64_MAX) ? static_cast<int64_t>(value) : int64_t{0});
        p_ = p;
        return true;
    }

    static JsonValue ParseNumber(std::string_view word) {
        std::string_view digits = word;
        if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
        const char* b = digits.data();
        const char* e = b + digits.size();
        if (word.find_first_of(".Ee") != std::string_view::npos) {
            double d = 0;
            auto r = std::from_chars(b, e, d);
            if (r.ec != std::errc() || r.ptr != e) d = 0;
            return JsonValue(d);
        }
        // Beyond the 64-bit signed range the word does not read as an integer: 0.
        int64_t i = 0;
        auto r = std::from_chars(b, e, i);
        if (r.ec != std::errc() || r.ptr != e) i = 0;
        return JsonValue(i);
    }

    bool ParseString(std::string& out) {
        ++p_;  // opening quote
        while (true) {
            const char* run = p_;
            while (p_ < end_ && IsPlain(*p_)) ++p_;
            out.append(run, static_cast<size_t>(p_ - run));
            if (p_ >= end_) return false;  // unterminated
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            ++p_;  // backslash
            if (p_ >= end_) return false;
            char e = *p_++;
            switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    int unit = ReadHex4();
                    if (unit < 0) break;  // malformed escape: dropped
                    uint32_t cp = static_cast<uint32_t>(unit);
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        // A high surrogate joins the low one that follows it.
                        if (end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
                            const char* save = p_;
                            p_ += 2;
                            int low = ReadHex4();
                            if (low >= 0xDC00 && low <= 0xDFFF) {
                                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(low) - 0xDC00);
                            } else {
                                p_ = save;
                                cp = 0xFFFD;
                            }
                        } else {
                            cp = 0xFFFD;
                        }
                    } else if (cp >= 0xDC80 && cp <= 0xDCFF) {
                        // A byte that was no UTF-8 when written (see AppendString): the byte itself.
                        out.push_back(static_cast<char>(cp - 0xDC00));
                        break;
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        cp = 0xFFFD;  // a lone low surrogate has no UTF-8 form
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: break;  // any other escaped character is dropped
            }
        }
    }

    int ReadHex4() {
        if (end_ - p_ < 4) return -1;
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            int h = HexValue(p_[i]);
            if (h < 0) return -1;
            v = v * 16 + h;
        }
        p_ += 4;
        return v;
    }

    bool ParseObject(JsonValue& out, int depth) {
        if (depth > Json::MaxDepth) return false;
        ++p_;
        // Objects are small (a node's fields): room for a few entries at once, read in place.
        out = JsonValue(JsonValue::Object());
        JsonValue::Object& obj = out.AsObject();
        obj.reserve(4);
        while (true) {
            SkipSpace();
            if (p_ >= end_) return false;
            char c = *p_;
            if (c == '}') {
                ++p_;
                break;
            }
            if (c == ',') {
                ++p_;
                continue;
            }
            if (c != '"') return false;  // a key that is not a string
            auto& entry = obj.emplace_back();
            if (!ParseString(entry.first)) return false;
            SkipSpace();
            if (p_ >= end_ || *p_ != ':') return false;
            ++p_;
            if (!ParseValue(entry.second, depth)) return false;
        }
        KeepLastOfRepeatedKeys(obj);
        return true;
    }

    // An object is a map: a repeated key keeps its last value (in the place of its first).
    static void KeepLastOfRepeatedKeys(JsonValue::Object& obj) {
        const size_t n = obj.size();
        if (n < 2) return;
        bool repeated = false;
        if (n <= 16) {
            for (size_t i = 1; i < n && !repeated; ++i)
                for (size_t j = 0; j < i; ++j)
                    if (obj[i].first == obj[j].first) {
                        repeated = true;
                        break;
                    }
        } else {
            std::unordered_set<std::string_view> seen;
            seen.reserve(n);
            for (const auto& entry : obj)
                if (!seen.insert(entry.first).second) {
                    repeated = true;
                    break;
                }
        }
        if (!repeated) return;
        JsonValue::Object kept;
        kept.reserve(n);
        std::unordered_map<std::string, size_t> at;
        for (auto& entry : obj) {
            auto [it, added] = at.emplace(entry.first, kept.size());
            if (added)
                kept.push_back(std::move(entry));
            else
                kept[it->second].second = std::move(entry.second);
        }
        obj = std::move(kept);
    }

    bool ParseArray(JsonValue& out, int depth) {
        if (depth > Json::MaxDepth) return false;
        ++p_;
        JsonValue::Array& arr = scratch_.arrays[static_cast<size_t>(depth)];
        arr.clear();
        while (true) {
            SkipSpace();
            if (p_ >= end_) return false;
            char c = *p_;
            if (c == ']') {
                ++p_;
                break;
            }
            if (c == ',') {
                ++p_;
                continue;
            }
            JsonValue& value = arr.emplace_back();
            if (c == '}' || c == ':') {
                ++p_;  // a stray token reads as none
            } else if (!ParseValue(value, depth)) {
                return false;
            }
        }
        JsonValue::Array made;
        made.reserve(arr.size());
        std::move(arr.begin(), arr.end(), std::back_inserter(made));
        arr.clear();
        out = JsonValue(std::move(made));
        return true;
    }
};

}  // namespace

void Json::AppendInt(std::string& out, int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void Json::AppendUInt(std::string& out, uint64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void Json::AppendDouble(std::string& out, double value) { AppendFloating(out, value, 17); }
void Json::AppendFloat(std::string& out, float value) { AppendFloating(out, value, 9); }

void Json::AppendString(std::string& out, std::string_view s) {
    out.push_back('"');
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    const unsigned char* end = p + s.size();
    while (p < end) {
        const unsigned char* run = p;
        while (p < end && *p >= 32 && *p <= 126 && *p != '"' && *p != '\\') ++p;
        if (p != run) out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
        if (p >= end) break;
        unsigned char c = *p;
        switch (c) {
            case '"':
                out += "\\\"";
                ++p;
                continue;
            case '\\':
                out += "\\\\";
                ++p;
                continue;
            case '\b':
                out += "\\b";
                ++p;
                continue;
            case '\f':
                out += "\\f";
                ++p;
                continue;
            case '\n':
                out += "\\n";
                ++p;
                continue;
            case '\r':
                out += "\\r";
                ++p;
                continue;
            case '\t':
                out += "\\t";
                ++p;
                continue;
            default: break;
        }
        if (c < 0x80) {
            AppendEscapeUnit(out, c);
            ++p;
            continue;
        }
        // Decode one UTF-8 sequence.
        uint32_t cp = 0;
        int len = 0;
        if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        }
        bool ok = len > 0 && end - p >= len;
        for (int i = 1; ok && i < len; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (ok) {
            // Overlong forms, surrogates and values beyond the last plane are not characters.
            if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                (cp >= 0xD800 && cp <= 0xDFFF))
                ok = false;
        }
        if (!ok) {
            // A byte that is no UTF-8 is kept as itself, so that texts differing only there stay
            // apart: a lone low surrogate the reader turns back into the byte.
            AppendEscapeUnit(out, 0xDC00 + c);
            ++p;
            continue;
        }
        p += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendEscapeUnit(out, 0xD800 + (cp >> 10));
            AppendEscapeUnit(out, 0xDC00 + (cp & 0x3FF));
        } else {
            AppendEscapeUnit(out, cp);
        }
    }
    out.push_back('"');
}

void Json::AppendValue(std::string& out, const JsonValue& v) {
    switch (v.GetKind()) {
        case JsonValue::Kind::Null: out += "null"; break;
        case JsonValue::Kind::Bool: out += v.AsBool() ? "true" : "false"; break;
        case JsonValue::Kind::Int: AppendInt(out, v.AsInt()); break;
        case JsonValue::Kind::UInt: AppendUInt(out, v.AsUInt()); break;
        case JsonValue::Kind::Float32: AppendFloat(out, v.AsFloat32()); break;
        case JsonValue::Kind::Double: AppendDouble(out, v.AsDouble()); break;
        case JsonValue::Kind::String: AppendString(out, v.AsString()); break;
        case JsonValue::Kind::Array: {
            out.push_back('[');
            bool first = true;
            for (const JsonValue& e : v.AsArray()) {
                if (!first) out.push_back(',');
                first = false;
                AppendValue(out, e);
            }
            out.push_back(']');
            break;
        }
        case JsonValue::Kind::Object: {
            out.push_back('{');
            bool first = true;
            for (const auto& [k, e] : v.AsObject()) {
                if (!first) out.push_back(',');
                first = false;
                AppendString(out, k);
                out.push_back(':');
                AppendValue(out, e);
            }
            out.push_back('}');
            break;
        }
    }
}

std::string Json::Serialize(const JsonValue& value) {
    std::string out;
    AppendValue(out, value);
    return out;
}

JsonValue Json::Deserialize(std::string_view json) {
    if (json.empty()) return JsonValue();
    return Parser(json).ParseTop();
}

}  // namespace brenmoor

#include "data/saves/Json.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Scanners over runs of characters: sixteen at a time where SSE2 is there (every x86-64), eight
// at a time in a 64-bit word elsewhere, then one at a time for the last few.
#if defined(__SSE2__)
inline __m128i Load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
// Bit i set where byte i of the block is a space, tab, line feed, vertical tab, form feed or
// carriage return (9..13 and 32).
inline unsigned SpaceMask(__m128i block) {
    const __m128i blank = _mm_cmpeq_epi8(block, _mm_set1_epi8(' '));
    const __m128i shifted = _mm_sub_epi8(block, _mm_set1_epi8('\t'));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(4)), shifted);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(blank, control)));
}
#endif

// The first character from p that is no space, or end.
inline const char* SkipSpace(const char* p, const char* end) {
    // Most gaps are none or a single space; a line's indentation is longer.
    if (p == end || static_cast<unsigned char>(*p) > ' ') return p;
    if (!IsSpace(*p)) return p;
    ++p;
    if (p == end || static_cast<unsigned char>(*p) > ' ') return p;
#if defined(__SSE2__)
    while (end - p >= 16) {
        const unsigned other = ~SpaceMask(Load16(p)) & 0xFFFFu;
        if (other != 0) return p + std::countr_zero(other);
        p += 16;
    }
#endif
    while (p < end && IsSpace(*p)) ++p;
    return p;
}

// The end of the run of characters taken as they are inside a string (all but the quote and the
// backslash), from p.
inline const char* PlainRun(const char* p, const char* end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i block = Load16(p);
        const unsigned stop = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\\')))));
        if (stop != 0) return p + std::countr_zero(stop);
        p += 16;
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t ones = 0x0101010101010101u;
        constexpr uint64_t highs = 0x8080808080808080u;
        while (end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            const uint64_t quote = w ^ (ones * '"');
            const uint64_t slash = w ^ (ones * '\\');
            // The lowest byte marked is the first quote or backslash (exact for the first).
            const uint64_t found = (((quote - ones) & ~quote) | ((slash - ones) & ~slash)) & highs;
            if (found != 0) return p + (std::countr_zero(found) >> 3);
            p += 8;
        }
    }
#endif
    while (p < end && IsPlain(*p)) ++p;
    return p;
}

// The end of the run of characters a JSON string holds as they are (32..126 but the quote and
// the backslash), from p.
inline const char* WrittenAsItIs(const char* p, const char* end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i block = Load16(p);
        // Signed: below 32 and from 128 up at once.
        const __m128i other = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi8(block, _mm_set1_epi8(32)), _mm_cmpeq_epi8(block, _mm_set1_epi8(127))),
            _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'))));
        const unsigned stop = static_cast<unsigned>(_mm_movemask_epi8(other));
        if (stop != 0) return p + std::countr_zero(stop);
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 32 || c > 126 || c == '"' || c == '\\') break;
    }
    return p;
}

// The end of a word (up to a space, a bracket, a comma, a colon or a quote), from p.
inline const char* WordEnd(const char* p, const char* end) {
    while (p < end && !IsWordBreak(*p)) ++p;
    return p;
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

using JsonEntry = JsonValue::Object::value_type;

// A stack of values being read. A closed container moves its elements out into the arena and
// forgets them: a value moved from here holds nothing (it was never part of a document), so
// there is nothing to destroy.
template <class T>
class ScratchStack {
public:
    ScratchStack() { Grow(256); }
    ~ScratchStack() {
        Truncate(0);
        ::operator delete(data_);
    }
    ScratchStack(const ScratchStack&) = delete;
    ScratchStack& operator=(const ScratchStack&) = delete;

    size_t size() const { return size_; }
    T* data() { return data_; }
    T& operator[](size_t i) { return data_[i]; }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == capacity_) Grow(capacity_ * 2);
        return *::new (static_cast<void*>(data_ + size_++)) T(std::forward<Args>(args)...);
    }
    // The elements from base up were moved out: they hold nothing left to destroy.
    void Forget(size_t base) { size_ = base; }
    void Truncate(size_t base) {
        std::destroy(data_ + base, data_ + size_);
        size_ = base;
    }

private:
    void Grow(size_t n) {
        T* made = static_cast<T*>(::operator new(n * sizeof(T)));
        for (size_t i = 0; i < size_; ++i) ::new (static_cast<void*>(made + i)) T(std::move(data_[i]));
        ::operator delete(data_);
        data_ = made;
        capacity_ = n;
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// The values of the arrays and the entries of the objects being read, all levels on one stack
// each: a container, once closed, takes its elements off the top and is made once at its final
// size. Kept from parse to parse (per thread), so that they rarely grow.
struct ParseScratch {
    ScratchStack<JsonValue> values;
    ScratchStack<JsonEntry> entries;
    std::vector<uint32_t> keySlots;  // an open-addressed table of a large object's keys
};
ParseScratch& Scratch() {
    thread_local ParseScratch scratch;
    return scratch;
}

}  // namespace

// Lists whose storage a document's arena holds, and values made in place by the reader (each
// into a value that is none).
struct JsonListAccess {
    template <class T>
    static void Adopt(JsonList<T>& list, T* storage, size_t count) {
        list.data_ = storage;
        list.size_ = static_cast<uint32_t>(count);
        list.capacity_ = static_cast<uint32_t>(count);
        list.flags_ = JsonList<T>::ArenaStorage;
    }
    template <class T>
    static void MarkInDocument(JsonList<T>& list) {
        list.flags_ |= JsonList<T>::InDocumentFlag;
    }
    static void MarkInDocument(JsonValue& value) {
        if (value.IsArray())
            MarkInDocument(value.AsArray());
        else if (value.IsObject())
            MarkInDocument(value.AsObject());
    }
    static void MarkInDocument(JsonEntry& entry) { MarkInDocument(entry.second); }
    // A value being read moved into its place in the arena (the value to is none), its list
    // marked as part of the document; from keeps nothing to free.
    static void Relocate(JsonValue& to, JsonValue& from) noexcept {
        switch (from.kind_) {
            case JsonValue::Kind::String: ::new (&to.string_) std::string(std::move(from.string_)); break;
            case JsonValue::Kind::Array:
                ::new (&to.array_) JsonValue::Array();
                to.array_.Take(from.array_);
                MarkInDocument(to.array_);
                break;
            case JsonValue::Kind::Object:
                ::new (&to.object_) JsonValue::Object();
                to.object_.Take(from.object_);
                MarkInDocument(to.object_);
                break;
            default: std::memcpy(&to.uint_, &from.uint_, sizeof to.uint_); break;
        }
        to.kind_ = from.kind_;
    }
    static void RelocateInto(JsonValue* to, JsonValue& from) noexcept { Relocate(*::new (to) JsonValue(), from); }
    static void RelocateInto(JsonEntry* to, JsonEntry& from) noexcept {
        auto* made = ::new (to)
            JsonEntry(std::piecewise_construct, std::forward_as_tuple(std::move(from.first)), std::tuple<>());
        Relocate(made->second, from.second);
    }
    static void EmplaceString(JsonValue& value, const char* text, size_t size) {
        ::new (&value.string_) std::string(text, size);
        value.kind_ = JsonValue::Kind::String;
    }
    static void EmplaceString(JsonValue& value, std::string&& text) {
        ::new (&value.string_) std::string(std::move(text));
        value.kind_ = JsonValue::Kind::String;
    }
    static void EmplaceArray(JsonValue& value, JsonValue* storage, size_t count) {
        ::new (&value.array_) JsonValue::Array();
        if (count != 0) Adopt(value.array_, storage, count);
        value.kind_ = JsonValue::Kind::Array;
    }
    static void EmplaceObject(JsonValue& value, JsonEntry* storage, size_t count) {
        ::new (&value.object_) JsonValue::Object();
        if (count != 0) Adopt(value.object_, storage, count);
        value.kind_ = JsonValue::Kind::Object;
    }
    static void SetInt(JsonValue& value, int64_t v) {
        value.int_ = v;
        value.kind_ = JsonValue::Kind::Int;
    }
    static void SetDouble(JsonValue& value, double v) {
        value.double_ = v;
        value.kind_ = JsonValue::Kind::Double;
    }
    static void SetBool(JsonValue& value, bool v) {
        value.bool_ = v;
        value.kind_ = JsonValue::Kind::Bool;
    }
    template <class T>
    static void Own(JsonList<T>& list, JsonArena* arena) {
        list.arena_ = arena;
    }
};

namespace {

// A container read to its end: its elements, in the arena (none when it is empty).
template <class T>
struct Built {
    T* storage = nullptr;
    size_t count = 0;
};

// A recursive descent over the text with the position passed along in a register: each step
// takes the position of its first character and gives the one after what it read, or null when
// the whole text is unreadable.
class Parser {
public:
    explicit Parser(std::string_view text)
        : end_(text.data() + text.size()),
          scratch_(Scratch()),
          valuesBase_(scratch_.values.size()),
          entriesBase_(scratch_.entries.size()),
          textSize_(text.size()) {}

    ~Parser() {
        // Whatever a failed parse left behind lives in the arena: gone before it.
        scratch_.values.Truncate(valuesBase_);
        scratch_.entries.Truncate(entriesBase_);
        JsonArena::Destroy(arena_);
    }

    JsonValue ParseTop(const char* p) {
        p = SkipSpace(p, end_);
        JsonValue v;
        if (p == end_) return v;
        if (*p == '{') {
            Built<JsonEntry> built;
            if (ParseObject(p, 1, built) == nullptr) return JsonValue();
            JsonListAccess::EmplaceObject(v, built.storage, built.count);
        } else if (*p == '[') {
            Built<JsonValue> built;
            if (ParseArray(p, 1, built) == nullptr) return JsonValue();
            JsonListAccess::EmplaceArray(v, built.storage, built.count);
        } else if (ParseScalar(p, v) == nullptr) {
            return JsonValue();
        }
        // The root list owns the document's arena.
        if (arena_ != nullptr) {
            if (v.IsArray())
                JsonListAccess::Own(v.AsArray(), arena_);
            else
                JsonListAccess::Own(v.AsObject(), arena_);
            arena_ = nullptr;
        }
        return v;
    }

private:
    const char* const end_;
    ParseScratch& scratch_;
    const size_t valuesBase_;
    const size_t entriesBase_;
    const size_t textSize_;
    JsonArena* arena_ = nullptr;

    JsonArena& Arena() {
        // Nodes take about four times the text's size in common records.
        if (arena_ == nullptr) arena_ = JsonArena::Create(textSize_ * 4);
        return *arena_;
    }

    // The elements from base up, moved into the arena and marked as part of the document.
    template <class T>
    Built<T> Build(ScratchStack<T>& stack, size_t base) {
        Built<T> built;
        const size_t n = stack.size() - base;
        if (n == 0) return built;
        if (n > JsonList<T>::max_size()) throw std::length_error("JSON container");
        T* storage = static_cast<T*>(Arena().Allocate(n * sizeof(T)));
        T* from = stack.data() + base;
        for (size_t i = 0; i < n; ++i) JsonListAccess::RelocateInto(storage + i, from[i]);
        stack.Forget(base);
        built.storage = storage;
        built.count = n;
        return built;
    }

    // A value that is no container, at p (before end): a text, a number, a truth value; null and
    // any other word stay none, and a closing bracket, comma or colon is left for the caller.
    const char* ParseScalar(const char* p, JsonValue& out) {
        const char c = *p;
        if (c == '"') return ParseString(p + 1, out);
        if (c == '-' || static_cast<unsigned>(c - '0') < 10u) return ScanNumber(p, out);
        if (c == '}' || c == ']' || c == ',' || c == ':') return p;
        const char* start = p;
        p = WordEnd(p, end_);
        const size_t size = static_cast<size_t>(p - start);
        if (size == 4 && std::memcmp(start, "true", 4) == 0)
            JsonListAccess::SetBool(out, true);
        else if (size == 5 && std::memcmp(start, "false", 5) == 0)
            JsonListAccess::SetBool(out, false);
        return p;
    }

    // A word that begins with a minus or a digit, in one pass. An optional minus and digits up to
    // the word's end are an integer (beyond the 64-bit signed range: 0). A word with a point or
    // an exponent letter is a float (0 unless the whole word is one). Any other word is the
    // integer 0.
    const char* ScanNumber(const char* start, JsonValue& out) {
        const char* p = start;
        const bool negative = *p == '-';
        if (negative) ++p;
        const char* digits = p;
        uint64_t value = 0;
        // Nineteen digits cannot overflow 64 bits: no check for those.
        const char* unchecked = end_ - p > 19 ? p + 19 : end_;
        while (p < unchecked && static_cast<unsigned>(*p - '0') < 10u) {
            value = value * 10 + static_cast<unsigned>(*p - '0');
            ++p;
        }
        bool overflow = false;
        while (p < end_ && static_cast<unsigned>(*p - '0') < 10u) {
            const unsigned d = static_cast<unsigned>(*p - '0');
            if (value > (UINT64_MAX - d) / 10) overflow = true;
            value = value * 10 + d;
            ++p;
        }
        if (p == end_ || IsWordBreak(*p)) {
            int64_t result = 0;
            if (p != digits && !overflow) {
                if (negative)
                    result = value <= uint64_t{1} << 63 ? static_cast<int64_t>(0 - value) : int64_t{0};
                else
                    result = value <= static_cast<uint64_t>(INT64_MAX) ? static_cast<int64_t>(value) : int64_t{0};
            }
            JsonListAccess::SetInt(out, result);
            return p;
        }
        bool floating = false;
        for (; p < end_ && !IsWordBreak(*p); ++p)
            if (*p == '.' || *p == 'e' || *p == 'E') floating = true;
        if (!floating) {
            JsonListAccess::SetInt(out, 0);
            return p;
        }
        double d = 0;
        auto r = std::from_chars(start, p, d);
        if (r.ec != std::errc() || r.ptr != p) d = 0;
        JsonListAccess::SetDouble(out, d);
        return p;
    }

    // A text from just after its opening quote: most have no escape and are made in one piece.
    const char* ParseString(const char* p, JsonValue& out) {
        const char* run = p;
        p = PlainRun(p, end_);
        if (p != end_ && *p == '"') {
            JsonListAccess::EmplaceString(out, run, static_cast<size_t>(p - run));
            return p + 1;
        }
        std::string text(run, static_cast<size_t>(p - run));
        p = ParseStringRest(p, text);
        if (p == nullptr) return nullptr;
        JsonListAccess::EmplaceString(out, std::move(text));
        return p;
    }

    // The rest of a text from the first quote or backslash after its first run.
    const char* ParseStringRest(const char* p, std::string& out) {
        while (true) {
            if (p == end_) return nullptr;  // unterminated
            if (*p == '"') return p + 1;
            ++p;  // backslash
            if (p == end_) return nullptr;
            const char e = *p++;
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
                    int unit = ReadHex4(p);
                    if (unit < 0) break;  // malformed escape: dropped
                    uint32_t cp = static_cast<uint32_t>(unit);
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        // A high surrogate joins the low one that follows it.
                        if (end_ - p >= 6 && p[0] == '\\' && p[1] == 'u') {
                            const char* low = p + 2;
                            const int lowUnit = ReadHex4(low);
                            if (lowUnit >= 0xDC00 && lowUnit <= 0xDFFF) {
                                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(lowUnit) - 0xDC00);
                                p = low;
                            } else {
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
            const char* run = p;
            p = PlainRun(p, end_);
            out.append(run, static_cast<size_t>(p - run));
        }
    }

    // Four hexadecimal digits at p (then past them), or -1 (p unchanged).
    int ReadHex4(const char*& p) const {
        if (end_ - p < 4) return -1;
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = HexValue(p[i]);
            if (h < 0) return -1;
            v = v * 16 + h;
        }
        p += 4;
        return v;
    }

    const char* ParseObject(const char* p, int depth, Built<JsonEntry>& out) {
        if (depth > Json::MaxDepth) return nullptr;
        ++p;
        ScratchStack<JsonEntry>& entries = scratch_.entries;
        const size_t base = entries.size();
        while (true) {
            p = SkipSpace(p, end_);
            if (p == end_) return nullptr;
            char c = *p;
            if (c == '}') {
                ++p;
                break;
            }
            if (c == ',') {
                ++p;
                continue;
            }
            if (c != '"') return nullptr;  // a key that is not a string
            // The key, made in place: most have no escape.
            const size_t slot = entries.size();
            ++p;
            const char* run = p;
            p = PlainRun(p, end_);
            if (p != end_ && *p == '"') {
                entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(run, static_cast<size_t>(p - run)),
                                     std::tuple<>());
                ++p;
            } else {
                std::string key(run, static_cast<size_t>(p - run));
                p = ParseStringRest(p, key);
                if (p == nullptr) return nullptr;
                entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)), std::tuple<>());
            }
            p = SkipSpace(p, end_);
            if (p == end_ || *p != ':') return nullptr;
            p = SkipSpace(p + 1, end_);
            if (p == end_) return nullptr;
            // A nested container may move the stack: its entry is looked up again after.
            c = *p;
            if (c == '{') {
                Built<JsonEntry> built;
                p = ParseObject(p, depth + 1, built);
                if (p == nullptr) return nullptr;
                JsonListAccess::EmplaceObject(entries[slot].second, built.storage, built.count);
            } else if (c == '[') {
                Built<JsonValue> built;
                p = ParseArray(p, depth + 1, built);
                if (p == nullptr) return nullptr;
                JsonListAccess::EmplaceArray(entries[slot].second, built.storage, built.count);
            } else {
                p = ParseScalar(p, entries[slot].second);
                if (p == nullptr) return nullptr;
            }
        }
        KeepLastOfRepeatedKeys(entries, base, scratch_.keySlots);
        out = Build(entries, base);
        return p;
    }

    // An object is a map: a repeated key keeps its last value (in the place of its first).
    static void KeepLastOfRepeatedKeys(ScratchStack<JsonEntry>& entries, size_t base, std::vector<uint32_t>& slots) {
        const size_t n = entries.size() - base;
        if (n < 2) return;
        JsonEntry* obj = entries.data() + base;
        bool repeated = false;
        if (n <= 16) {
            for (size_t i = 1; i < n && !repeated; ++i)
                for (size_t j = 0; j < i; ++j)
                    if (obj[i].first == obj[j].first) {
                        repeated = true;
                        break;
                    }
        } else {
            // Entry numbers + 1 in a table at least twice the keys' count, kept from object to
            // object: no allocation per object.
            size_t size = 64;
            while (size < 2 * n) size *= 2;
            slots.assign(size, 0);
            const size_t mask = size - 1;
            for (size_t i = 0; i < n && !repeated; ++i) {
                const std::string_view key = obj[i].first;
                for (size_t at = std::hash<std::string_view>()(key) & mask;; at = (at + 1) & mask) {
                    if (slots[at] == 0) {
                        slots[at] = static_cast<uint32_t>(i + 1);
                        break;
                    }
                    if (obj[slots[at] - 1].first == key) {
                        repeated = true;
                        break;
                    }
                }
            }
        }
        if (!repeated) return;
        std::vector<JsonEntry> kept;
        kept.reserve(n);
        std::unordered_map<std::string, size_t> at;
        for (size_t i = 0; i < n; ++i) {
            auto [it, added] = at.emplace(obj[i].first, kept.size());
            if (added)
                kept.push_back(std::move(obj[i]));
            else
                kept[it->second].second = std::move(obj[i].second);
        }
        entries.Truncate(base);
        for (JsonEntry& e : kept) entries.emplace_back(std::move(e));
    }

    const char* ParseArray(const char* p, int depth, Built<JsonValue>& out) {
        if (depth > Json::MaxDepth) return nullptr;
        ++p;
        ScratchStack<JsonValue>& values = scratch_.values;
        const size_t base = values.size();
        while (true) {
            p = SkipSpace(p, end_);
            if (p == end_) return nullptr;
            switch (*p) {
                case ']': out = Build(values, base); return p + 1;
                case ',': ++p; break;
                case '}':
                case ':':
                    ++p;  // a stray token reads as none
                    values.emplace_back();
                    break;
                case '{': {
                    Built<JsonEntry> built;
                    p = ParseObject(p, depth + 1, built);
                    if (p == nullptr) return nullptr;
                    JsonListAccess::EmplaceObject(values.emplace_back(), built.storage, built.count);
                    break;
                }
                case '[': {
                    Built<JsonValue> built;
                    p = ParseArray(p, depth + 1, built);
                    if (p == nullptr) return nullptr;
                    JsonListAccess::EmplaceArray(values.emplace_back(), built.storage, built.count);
                    break;
                }
                default:
                    p = ParseScalar(p, values.emplace_back());
                    if (p == nullptr) return nullptr;
                    break;
            }
        }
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
        p = reinterpret_cast<const unsigned char*>(
            WrittenAsItIs(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(end)));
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
    // Written into a buffer kept per thread, then copied once at its final size: no growing by
    // steps, and no spare room left in the text returned.
    thread_local std::string buffer;
    buffer.clear();
    AppendValue(buffer, value);
    std::string out(buffer);
    if (buffer.capacity() > (size_t{1} << 20)) std::string().swap(buffer);  // not a huge one for long
    return out;
}

JsonValue Json::Deserialize(std::string_view json) {
    if (json.empty()) return JsonValue();
    return Parser(json).ParseTop(json.data());
}

}  // namespace brenmoor

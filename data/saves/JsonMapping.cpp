/*
 * Turns reflected objects into JSON and back by walking the field descriptions of their classes
 * and recursing on each field's kind. Writing has two routes: WriteObjectText appends text
 * directly, while SerializeObject builds a JsonValue tree; a kind added to one needs adding to the
 * other. Reading goes from CreateObject through Fill and FillFields to GetFieldValue, which throws
 * a JsonConversionError on a value of the wrong kind, leaving the fields read before it changed.
 * The options decide whether nulls are written and applied, how links are translated and where
 * replaced objects are kept. The text route also shares a cache of escaped names per thread.
 */
#include "data/saves/JsonMapping.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "core/time/DateTime.h"
#include "data/saves/Json.h"
#include "data/saves/NullableDateTimeJson.h"

namespace brenmoor {

using engine::ClassInfo;
using engine::FieldInfo;
using engine::Reflected;
using engine::TypeDesc;
using engine::TypeKind;

namespace {

// Being [[noreturn]], it can close a switch as its default case without a break or a return value.
// The type shows as "?" when the description carries none.
[[noreturn]] void ConversionError(std::string_view what, const TypeDesc& type) {
    std::string message = "Invalid conversion of ";
    message += what;
    message += " to ";
    message += type.type ? type.type->name() : "?";
    throw JsonConversionError(message);
}

// The words fit into ConversionError's sentence, as in "Invalid conversion of an array to ...".
const char* KindName(const JsonValue& v) {
    switch (v.GetKind()) {
        case JsonValue::Kind::Null: return "null";
        case JsonValue::Kind::Bool: return "a boolean";
        case JsonValue::Kind::Int:
        case JsonValue::Kind::UInt: return "an integer";
        case JsonValue::Kind::Float32:
        case JsonValue::Kind::Double: return "a number";
        case JsonValue::Kind::String: return "a text";
        case JsonValue::Kind::Array: return "an array";
        case JsonValue::Kind::Object: return "an object";
    }
    return "a value";
}

// A 3D vector as {"x":..,"y":..,"z":..} (32-bit floats).
JsonValue WriteVector3(const glm::vec3& v) {
    JsonValue::Object obj;
    obj.emplace_back("x", JsonValue(v.x));
    obj.emplace_back("y", JsonValue(v.y));
    obj.emplace_back("z", JsonValue(v.z));
    return JsonValue(std::move(obj));
}

// Missing components stay as they are; a component that is not a number is refused.
void ReadVector3(const JsonValue& v, glm::vec3& out) {
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const JsonValue* c = v.Find(names[i]);
        // A null component stays as it is too, because GetFieldValue returns before touching the
        // field. Conversion follows ReadFloatField, so the text "1.5" is accepted as a number.
        if (c != nullptr) JsonMapping::GetFieldValue(&out[i], engine::TypeOf<float>(), *c);
    }
}

// The value of a field is none: left out when written.
bool IsNone(const void* field, const TypeDesc& t, const JsonMappingOptions* options) {
    switch (t.kind) {
        // hasValue comes first, since value may only be asked of a filled optional. An optional
        // that holds a none counts as none itself.
        case TypeKind::Optional: return !t.hasValue(field) || IsNone(t.value(field), *t.element, options);
        case TypeKind::Owned: return !t.hasValue(field);
        // Without a link writer a reference counts as none. SerializeField relies on this when it
        // calls writeLink without checking options.
        case TypeKind::Ref: return !t.hasValue(field) || !options || !options->writeLink;
        case TypeKind::Custom:
            if (t.Is<JsonValue>()) return static_cast<const JsonValue*>(field)->IsNull();
            // Custom types without a writer count as none. This list must match the Custom
            // branches of WriteFieldText and SerializeField: a type missing here would be dropped
            // by both. A NullableDateTime is not none here whatever it holds; its own writer picks
            // the form.
            return !t.Is<DateTime>() && !t.Is<char>() && !t.Is<NullableDateTime>() && !t.Is<glm::vec3>();
        // Empty texts, lists and maps are values, not none, so they are written as "", [] and {}.
        default: return false;
    }
}

float ReadFloat(const void* p) { return *static_cast<const float*>(p); }
double ReadDouble(const void* p) { return *static_cast<const double*>(p); }

// The invariant general form "MM/dd/yyyy HH:mm:ss" of the instant in UTC: the form the backend
// reads. (Written in UTC and read back as UTC, so that no zone shifts it on the way.)
std::string DateText(const DateTime& d) {
    const DateTime utc = d.ToUniversalTime();
    char buf[32];
    // Month comes first and only whole seconds are written: 5 March 2024, 07:08:09 UTC gives
    // "03/05/2024 07:08:09". That is 19 characters, which fits the buffer with its terminator.
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", utc.Month(), utc.Day(), utc.Year(), utc.Hour(),
                  utc.Minute(), utc.Second());
    return buf;
}

// Dates come in the general form above (read as UTC), or as round-trip text.
bool ParseDate(const std::string& text, DateTime& out) {
    if (DateTime::TryParseIso(text, out)) return true;
    int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &mo, &d, &y, &h, &mi, &s, &tail);
    // sscanf returns 6 for a full date and time, 3 for a date alone, which means midnight, and 7
    // when tail caught a character after the seconds. "03/05/2024 07:08" gives 5 and is refused.
    if (n != 6 && n != 3) return false;
    // Year and month are checked before DaysInMonth is called, so it is asked about a real month
    // only. The 30th of February 2024 fails here, as that month has 29 days.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DateTime::DaysInMonth(y, mo) || h < 0 || h > 23 ||
        mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    out = DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
    return true;
}

// Writes "null" for a value that is none.
void WriteFieldText(std::string& out, const void* field, const TypeDesc& t, const JsonMappingOptions* options);

// A class's names as written, escaped once per thread rather than once per object: the
// node's opening `{"_t":"Name"` and `,"field":` for each field (the comma skipped before the
// first). Classes live as long as the program, so their addresses key them.
struct ClassKeys {
    std::string node;
    // One entry per field, at the same index as in cls.Fields().
    std::vector<std::string> fields;
};

const ClassKeys& KeysOf(const ClassInfo& cls) {
    struct Recent {
        const ClassInfo* cls = nullptr;
        const ClassKeys* keys = nullptr;
    };
    // A small table in front of the map: each class hashes to one slot, and two classes that share
    // a slot simply overwrite each other there and fall back to the map. Being thread_local, both
    // need no lock.
    thread_local std::array<Recent, 64> recent;
    thread_local std::unordered_map<const ClassInfo*, std::unique_ptr<ClassKeys>> all;
    // Addresses are multiples of the alignment, so dividing by it keeps their low bits from
    // leaving slots unused.
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(&cls) / alignof(ClassInfo)) % recent.size()];
    if (slot.cls == &cls) return *slot.keys;
    // The unique_ptr keeps each ClassKeys at a fixed address while the map rehashes, so the
    // pointers in recent and the references handed out stay valid until the thread ends.
    std::unique_ptr<ClassKeys>& keys = all[&cls];
    if (!keys) {
        keys = std::make_unique<ClassKeys>();
        keys->node = "{\"_t\":";
        Json::AppendString(keys->node, cls.Name());
        keys->fields.reserve(cls.Fields().size());
        // Read once per class and thread. The field list must not change afterwards, or the
        // indices would no longer match.
        for (const FieldInfo& f : cls.Fields()) {
            std::string key = ",";
            Json::AppendString(key, f.name);
            key.push_back(':');
            keys->fields.push_back(std::move(key));
        }
    }
    slot = {&cls, keys.get()};
    return *keys;
}

void WriteObjectFields(std::string& out, const void* self, const ClassInfo& cls, const ClassKeys& keys,
                       const JsonMappingOptions* options, bool first) {
    const std::vector<FieldInfo>& fields = cls.Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldInfo& f = fields[i];
        const void* value = f.In(self);
        const bool none = IsNone(value, *f.type, options);
        // With overwrite set, a none is written as null so that the reading side can reset the
        // field instead of keeping its old value.
        if (none && !(options && options->overwrite)) continue;
        const std::string& key = keys.fields[i];
        if (first) {
            // Copies from position 1 on, which skips the comma: `,"x":` becomes `"x":`. This is
            // the std::string overload; with a char pointer the 1 would be a length.
            out.append(key, 1);
        } else {
            out += key;
        }
        first = false;
        WriteFieldText(out, value, *f.type, options);
    }
}

void WriteNodeText(std::string& out, const Reflected& object, const JsonMappingOptions* options) {
    const ClassInfo& cls = object.GetClassInfo();
    const ClassKeys& keys = KeysOf(cls);
    out += keys.node;
    // first is false because the opening already holds the class name, so the first field needs
    // its comma: `{"_t":"Name","a":1}`.
    WriteObjectFields(out, object.ReflectSelf(), cls, keys, options, false);
    out.push_back('}');
}

// State for the map callback, which receives only a void pointer. It lives on the stack of
// WriteFieldText for the length of the forEach call.
struct MapTextContext {
    std::string* out;
    const TypeDesc* element;
    const JsonMappingOptions* options;
    bool first;
};

void WriteFieldText(std::string& out, const void* field, const TypeDesc& t, const JsonMappingOptions* options) {
    switch (t.kind) {
        case TypeKind::Bool: out += *static_cast<const bool*>(field) ? "true" : "false"; return;
        case TypeKind::Int:
        case TypeKind::Enum:
            // getInt carries an unsigned 64-bit value as the same bits in a signed one. Cast back,
            // -1 is written as 18446744073709551615; narrower unsigned values fit into int64_t as
            // they are.
            if (!t.isSigned && t.byteSize == 8)
                Json::AppendUInt(out, static_cast<uint64_t>(t.getInt(field)));
            else
                Json::AppendInt(out, t.getInt(field));
            return;
        case TypeKind::Float:
            if (t.byteSize == 4)
                Json::AppendFloat(out, ReadFloat(field));
            else
                Json::AppendDouble(out, ReadDouble(field));
            return;
        case TypeKind::String: Json::AppendString(out, *static_cast<const std::string*>(field)); return;
        case TypeKind::Optional:
            if (!t.hasValue(field))
                out += "null";
            else
                WriteFieldText(out, t.value(field), *t.element, options);
            return;
        case TypeKind::Vector: {
            out.push_back('[');
            size_t n = t.count(field);
            // at wants a mutable pointer; the elements are only read here.
            void* mutableField = const_cast<void*>(field);
            for (size_t i = 0; i < n; ++i) {
                if (i) out.push_back(',');
                // A none element is written as null rather than left out, so that the others keep
                // their positions.
                WriteFieldText(out, t.at(mutableField, i), *t.element, options);
            }
            out.push_back(']');
            return;
        }
        case TypeKind::Map: {
            out.push_back('{');
            MapTextContext ctx{&out, t.element, options, true};
            t.forEach(
                field,
                [](void* c, const std::string& key, const void* value) {
                    auto* x = static_cast<MapTextContext*>(c);
                    if (!x->first) x->out->push_back(',');
                    x->first = false;
                    Json::AppendString(*x->out, key);
                    x->out->push_back(':');
                    WriteFieldText(*x->out, value, *x->element, x->options);
                },
                &ctx);
            out.push_back('}');
            return;
        }
        case TypeKind::Owned: {
            // The object is written under its actual class, not the declared one, so that
            // CreateObject can make the same derived class again.
            const Reflected* o = t.getObject(field);
            if (!o)
                out += "null";
            else
                WriteNodeText(out, *o, options);
            return;
        }
        case TypeKind::Ref: {
            // Writes the link in place of the object it points to, whose fields are not visited
            // here.
            const Reflected* o = t.getObject(field);
            if (!o || !options || !options->writeLink)
                out += "null";
            else
                Json::AppendValue(out, options->writeLink(*o));
            return;
        }
        case TypeKind::Struct: {
            // A value record has no class of its own to name.
            out.push_back('{');
            // Only the field names of the cached keys are used. With first set to true, the
            // opening brace is followed directly by a name.
            WriteObjectFields(out, field, t.Class(), KeysOf(t.Class()), options, true);
            out.push_back('}');
            return;
        }
        case TypeKind::Custom:
            if (t.Is<JsonValue>())
                Json::AppendValue(out, *static_cast<const JsonValue*>(field));
            else if (t.Is<DateTime>())
                Json::AppendString(out, DateText(*static_cast<const DateTime*>(field)));
            else if (t.Is<char>())
                Json::AppendString(out, std::string_view(static_cast<const char*>(field), 1));
            else if (t.Is<NullableDateTime>())
                Json::AppendValue(out, WriteNullableDateTime(*static_cast<const NullableDateTime*>(field)));
            else if (t.Is<glm::vec3>())
                Json::AppendValue(out, WriteVector3(*static_cast<const glm::vec3*>(field)));
            else
                out += "null";
            return;
    }
}

// obj may arrive holding entries, such as the type name SerializeObject puts first; the fields are
// added after them.
JsonValue FieldsToValue(const void* self, const ClassInfo& cls, const JsonMappingOptions* options,
                        JsonValue::Object obj) {
    for (const FieldInfo& f : cls.Fields()) {
        const void* value = f.In(self);
        JsonValue v = JsonMapping::SerializeField(value, *f.type, options);
        // Judged by the value made, so a field whose writer returns null is left out as well,
        // unless overwrite asks for nulls.
        if (v.IsNull() && !(options && options->overwrite)) continue;
        obj.emplace_back(std::string(f.name), std::move(v));
    }
    return JsonValue(std::move(obj));
}

// Meant for types of up to 32 bits, whose limits fit into int64_t. The maximum of uint64_t would
// turn into -1 in the cast.
template <class I>
bool InRange(int64_t v) {
    return v >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
           v <= static_cast<int64_t>(std::numeric_limits<I>::max());
}

// For a one-byte unsigned field 255 passes, while 256 and -1 do not.
bool IntFits(int64_t v, const TypeDesc& t) {
    switch (t.byteSize) {
        case 1: return t.isSigned ? InRange<int8_t>(v) : InRange<uint8_t>(v);
        case 2: return t.isSigned ? InRange<int16_t>(v) : InRange<uint16_t>(v);
        case 4: return t.isSigned ? InRange<int32_t>(v) : InRange<uint32_t>(v);
        // Eight bytes: a signed field takes the whole int64_t range, an unsigned one refuses
        // negatives. Unsigned values above the int64_t maximum do not come through here; ReadInt
        // stores them directly.
        default: return t.isSigned || v >= 0;
    }
}

// A number in a text: blanks around it and a leading '+' allowed, nothing else.
template <class N>
bool ParseNumberText(std::string_view s, N& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // from_chars accepts a leading '-' but no '+', so the plus has to go first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up: " +42 " gives 42, while "42x" and an empty text fail. For an
    // integer "3.0" fails too, as parsing stops at the point. A number too large for N is reported
    // through ec.
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Brings each accepted kind to an int64_t, checks it against the field's width and stores it last,
// so a refused value leaves the field as it was.
void ReadInt(void* field, const TypeDesc& t, const JsonValue& v) {
    int64_t i = 0;
    switch (v.GetKind()) {
        case JsonValue::Kind::Int: i = v.AsInt(); break;
        case JsonValue::Kind::UInt:
            // Beyond the signed range only an unsigned 64-bit field has room. It receives the bits
            // through a signed cast, which WriteFieldText and SerializeField undo when writing.
            if (v.AsUInt() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                if (t.byteSize == 8 && !t.isSigned) {
                    t.setInt(field, static_cast<int64_t>(v.AsUInt()));
                    return;
                }
                ConversionError("an integer out of range", t);
            }
            i = static_cast<int64_t>(v.AsUInt());
            break;
        case JsonValue::Kind::Bool: i = v.AsBool() ? 1 : 0; break;
        case JsonValue::Kind::Double:
        case JsonValue::Kind::Float32: {
            // Rounds to the nearest integer, halves to even, like the platform's conversion.
            double d = v.IsDouble() ? v.AsDouble() : v.AsFloat32();
            // The bounds are -2^63 and 2^63. The lower one is itself a valid int64_t; the upper
            // one is one too many, hence >=. Casting a double outside this range, or a NaN, would
            // be undefined.
            if (!std::isfinite(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
                ConversionError("a number out of range", t);
            // 2.5 becomes 2 and 3.5 becomes 4. nearbyint follows the current rounding mode, so
            // this holds for the default one.
            i = static_cast<int64_t>(std::nearbyint(d));
            break;
        }
        case JsonValue::Kind::String:
            // Texts above 9223372036854775807 would overflow i, so an unsigned 64-bit field is
            // parsed as such first. A text with blanks or a plus fails this strict attempt and
            // gets its chance in ParseNumberText below, within the signed range.
            if (t.byteSize == 8 && !t.isSigned && !v.AsString().empty() && v.AsString()[0] != '-') {
                uint64_t u = 0;
                std::string_view s = v.AsString();
                auto r = std::from_chars(s.data(), s.data() + s.size(), u);
                if (r.ec == std::errc() && r.ptr == s.data() + s.size()) {
                    t.setInt(field, static_cast<int64_t>(u));
                    return;
                }
            }
            if (!ParseNumberText(v.AsString(), i)) ConversionError("a text that is no integer", t);
            break;
        default: ConversionError(KindName(v), t);
    }
    // The check for narrower fields: 300 reaches this point as a valid int64_t but is refused for
    // a one-byte field.
    if (!IntFits(i, t)) ConversionError("an integer out of range", t);
    t.setInt(field, i);
}

void ReadFloatField(void* field, const TypeDesc& t, const JsonValue& v) {
    double d = 0;
    switch (v.GetKind()) {
        case JsonValue::Kind::Int: d = static_cast<double>(v.AsInt()); break;
        case JsonValue::Kind::UInt: d = static_cast<double>(v.AsUInt()); break;
        case JsonValue::Kind::Double: d = v.AsDouble(); break;
        case JsonValue::Kind::Float32: d = v.AsFloat32(); break;
        case JsonValue::Kind::Bool: d = v.AsBool() ? 1 : 0; break;
        case JsonValue::Kind::String:
            if (!ParseNumberText(v.AsString(), d)) ConversionError("a text that is no number", t);
            break;
        default: ConversionError(KindName(v), t);
    }
    // Going through double can round twice. 2^60 + 2^36 + 1 loses its last 1 in a double and then
    // sits exactly between two floats, falling to 2^60, whereas the direct cast rounds up to 2^60
    // + 2^37.
    if (t.byteSize == 4) {
        // Integers go straight to float so that they round once.
        float f = v.IsInt() ? static_cast<float>(v.AsInt()) : static_cast<float>(d);
        *static_cast<float*>(field) = f;
    } else {
        *static_cast<double*>(field) = d;
    }
}

// Numbers and booleans are accepted and turned into text. The Append functions add to the end,
// which is why the old text is cleared first.
void ReadString(void* field, const TypeDesc& t, const JsonValue& v) {
    std::string& s = *static_cast<std::string*>(field);
    switch (v.GetKind()) {
        case JsonValue::Kind::String: s = v.AsString(); return;
        case JsonValue::Kind::Int:
            s.clear();
            Json::AppendInt(s, v.AsInt());
            return;
        case JsonValue::Kind::UInt:
            s.clear();
            Json::AppendUInt(s, v.AsUInt());
            return;
        case JsonValue::Kind::Double:
            s.clear();
            Json::AppendDouble(s, v.AsDouble());
            return;
        case JsonValue::Kind::Float32:
            s.clear();
            Json::AppendFloat(s, v.AsFloat32());
            return;
        // Capitalized, unlike the JSON literals. GetFieldValue ignores case when it reads a
        // boolean from text, so the result still converts back.
        case JsonValue::Kind::Bool: s = v.AsBool() ? "True" : "False"; return;
        default: ConversionError(KindName(v), t);
    }
}

// Moves every nested object the field owns into the retired list (the field keeps empty
// slots), so that emptying or rebuilding the field frees none of them.
void RetireOwned(void* field, const TypeDesc& t, std::vector<std::unique_ptr<Reflected>>& retired) {
    switch (t.kind) {
        case TypeKind::Owned:
            // Ownership passes from the field to the list. The search stops here: objects nested
            // further down belong to the retired one and go along with it.
            if (t.hasValue(field)) retired.emplace_back(t.releaseObject(field));
            return;
        case TypeKind::Optional:
            if (t.hasValue(field)) RetireOwned(const_cast<void*>(t.value(field)), *t.element, retired);
            return;
        case TypeKind::Vector:
            for (size_t i = 0, n = t.count(field); i < n; ++i) RetireOwned(t.at(field, i), *t.element, retired);
            return;
        case TypeKind::Map: {
            struct Ctx {
                const TypeDesc* element;
                std::vector<std::unique_ptr<Reflected>>* retired;
            } ctx{t.element, &retired};
            t.forEach(
                field,
                [](void* c, const std::string&, const void* value) {
                    auto* x = static_cast<Ctx*>(c);
                    RetireOwned(const_cast<void*>(value), *x->element, *x->retired);
                },
                &ctx);
            return;
        }
        case TypeKind::Struct:
            for (const FieldInfo& f : t.Class().Fields()) RetireOwned(f.In(field), *f.type, retired);
            return;
        // References are not owned by the field, so they are left in place along with the plain
        // kinds.
        default: return;
    }
}

void Retire(void* field, const TypeDesc& t, const JsonMappingOptions* options) {
    // Without a retired list nothing is set aside, and the field's own handling decides what
    // becomes of its objects.
    if (options && options->retired) RetireOwned(field, t, *options->retired);
}

void ResetToNone(void* field, const TypeDesc& t, const JsonMappingOptions* options) {
    // Must come before the reset below, which would otherwise drop an owned object instead of
    // letting it be kept.
    Retire(field, t, options);
    switch (t.kind) {
        case TypeKind::Optional:
        case TypeKind::Owned:
        case TypeKind::Ref: t.reset(field); return;
        case TypeKind::Custom:
            if (t.Is<JsonValue>()) *static_cast<JsonValue*>(field) = JsonValue();
            return;
        // Numbers, texts and the like have no none state and keep their value.
        default: return;
    }
}

}  // namespace

JsonValue JsonMapping::SerializeObject(const Reflected& object, const JsonMappingOptions* options) {
    JsonValue::Object obj;
    const ClassInfo& cls = object.GetClassInfo();
    // Put in first, so the class name leads the object. KeysOf spells the same key out for the
    // text route, and NamedClass looks for TypeKey, so the two spellings must agree.
    obj.emplace_back(TypeKey, JsonValue(cls.Name()));
    return FieldsToValue(object.ReflectSelf(), cls, options, std::move(obj));
}

// Writes no class name: whoever reads the result must already know the class, as FillFields does.
JsonValue JsonMapping::SerializeFields(const void* self, const ClassInfo& cls, const JsonMappingOptions* options) {
    return FieldsToValue(self, cls, options, {});
}

// Appends to out without clearing it, and builds no JsonValue tree except where a single field's
// writer returns one.
void JsonMapping::WriteObjectText(std::string& out, const Reflected& object, const JsonMappingOptions* options) {
    WriteNodeText(out, object, options);
}

JsonValue JsonMapping::SerializeField(const void* field, const TypeDesc& t, const JsonMappingOptions* options) {
    // This guard carries the cases below: Optional, Owned and Ref use their content, and Ref uses
    // options, without further checks. A none inside a list becomes a null that holds its place.
    if (IsNone(field, t, options)) return JsonValue();
    switch (t.kind) {
        case TypeKind::Bool: return JsonValue(*static_cast<const bool*>(field));
        case TypeKind::Int:
        case TypeKind::Enum:
            if (!t.isSigned && t.byteSize == 8) return JsonValue(static_cast<uint64_t>(t.getInt(field)));
            return JsonValue(t.getInt(field));
        case TypeKind::Float:
            if (t.byteSize == 4) return JsonValue(ReadFloat(field));
            return JsonValue(ReadDouble(field));
        case TypeKind::String: return JsonValue(*static_cast<const std::string*>(field));
        case TypeKind::Optional: return SerializeField(t.value(field), *t.element, options);
        case TypeKind::Vector: {
            JsonValue::Array arr;
            size_t n = t.count(field);
            arr.reserve(n);
            for (size_t i = 0; i < n; ++i)
                arr.push_back(SerializeField(t.at(const_cast<void*>(field), i), *t.element, options));
            return JsonValue(std::move(arr));
        }
        case TypeKind::Map: {
            struct Ctx {
                JsonValue::Object obj;
                const TypeDesc* element;
                const JsonMappingOptions* options;
            } ctx{{}, t.element, options};
            t.forEach(
                field,
                [](void* c, const std::string& key, const void* value) {
                    auto* x = static_cast<Ctx*>(c);
                    // Unlike a class field, a map entry whose value is none keeps its key and is
                    // stored as null.
                    x->obj.emplace_back(key, SerializeField(value, *x->element, x->options));
                },
                &ctx);
            return JsonValue(std::move(ctx.obj));
        }
        case TypeKind::Owned: return SerializeObject(*t.getObject(field), options);
        case TypeKind::Ref: return options->writeLink(*t.getObject(field));
        case TypeKind::Struct: return FieldsToValue(field, t.Class(), options, {});
        case TypeKind::Custom:
            if (t.Is<JsonValue>()) return *static_cast<const JsonValue*>(field);
            if (t.Is<DateTime>()) return JsonValue(DateText(*static_cast<const DateTime*>(field)));
            if (t.Is<char>()) return JsonValue(std::string(1, *static_cast<const char*>(field)));
            if (t.Is<NullableDateTime>()) return WriteNullableDateTime(*static_cast<const NullableDateTime*>(field));
            if (t.Is<glm::vec3>()) return WriteVector3(*static_cast<const glm::vec3*>(field));
            return JsonValue();
    }
    return JsonValue();
}

// Returns null when the name is missing or not a text, and callers then use the declared class.
const ClassInfo* JsonMapping::NamedClass(const JsonValue::Object& map) {
    const JsonValue* t = JsonValue::FindIn(map, TypeKey);
    if (!t || !t->IsString()) return nullptr;
    return engine::ClassRegistry::Find(t->AsString());
}

std::unique_ptr<Reflected> JsonMapping::CreateObject(const JsonValue::Object& map, const ClassInfo& declared,
                                                     const JsonMappingOptions* options) {
    const ClassInfo* cls = &declared;
    // Only a registered class derived from the declared one may be chosen from outside.
    if (const ClassInfo* named = NamedClass(map); named && named->IsA(declared)) cls = named;
    std::unique_ptr<Reflected> object = cls->Create();
    if (!object) return nullptr;
    Fill(*object, map, options);
    return object;
}

void JsonMapping::Fill(Reflected& object, const JsonValue::Object& map, const JsonMappingOptions* options) {
    // Uses the object's own class rather than a declared one, so the fields of a derived class are
    // filled too.
    FillFields(object.ReflectSelf(), object.GetClassInfo(), map, options);
}

void JsonMapping::FillFields(void* self, const ClassInfo& cls, const JsonValue::Object& map,
                             const JsonMappingOptions* options) {
    // Walks the class's fields, not the map: keys the class does not know are ignored, and fields
    // the map does not mention keep their value.
    for (const FieldInfo& f : cls.Fields()) {
        const JsonValue* v = JsonValue::FindIn(map, f.name);
        if (!v) continue;
        if (v->IsNull()) {
            // The counterpart of writing nulls under overwrite. Without that option a null means
            // "leave alone".
            if (options && options->overwrite) ResetToNone(f.In(self), *f.type, options);
            continue;
        }
        GetFieldValue(f.In(self), *f.type, *v, options);
    }
}

bool JsonMapping::GetFieldValue(void* field, const TypeDesc& t, const JsonValue& v, const JsonMappingOptions* options) {
    // True means the field took a value. False means it was left without one, as for a null or a
    // link that leads nowhere; a value of the wrong kind throws instead.
    if (v.IsNull()) return false;
    switch (t.kind) {
        case TypeKind::Bool: {
            bool& b = *static_cast<bool*>(field);
            switch (v.GetKind()) {
                case JsonValue::Kind::Bool: b = v.AsBool(); return true;
                case JsonValue::Kind::Int: b = v.AsInt() != 0; return true;
                case JsonValue::Kind::UInt: b = v.AsUInt() != 0; return true;
                case JsonValue::Kind::Double: b = v.AsDouble() != 0; return true;
                case JsonValue::Kind::Float32: b = v.AsFloat32() != 0; return true;
                case JsonValue::Kind::String:
                    if (EqualsIgnoreCase(v.AsString(), "true"))
                        b = true;
                    else if (EqualsIgnoreCase(v.AsString(), "false"))
                        b = false;
                    else
                        ConversionError("a text that is no boolean", t);
                    return true;
                // ConversionError does not return, so control cannot run on into the Int case.
                default: ConversionError(KindName(v), t);
            }
        }
        case TypeKind::Int: ReadInt(field, t, v); return true;
        case TypeKind::Float: ReadFloatField(field, t, v); return true;
        case TypeKind::String: ReadString(field, t, v); return true;
        case TypeKind::Enum:
            if (v.IsInt())
                t.setInt(field, v.AsInt());
            else if (v.GetKind() == JsonValue::Kind::UInt)
                t.setInt(field, static_cast<int64_t>(v.AsUInt()));
            else
                ConversionError(KindName(v), t);
            return true;
        case TypeKind::Optional: {
            // A value that reads as none leaves the field as it was.
            if (t.hasValue(field)) return GetFieldValue(const_cast<void*>(t.value(field)), *t.element, v, options);
            // The content has to exist before it can be filled. If it then takes no value, say for
            // an unresolved link, the optional is emptied again rather than left holding a blank.
            void* inner = t.emplace(field);
            if (GetFieldValue(inner, *t.element, v, options)) return true;
            t.reset(field);
            return false;
        }
        case TypeKind::Vector: {
            if (!v.IsArray()) ConversionError(KindName(v), t);
            const JsonValue::Array& arr = v.AsArray();
            const bool inPlace = options && options->overwrite;
            if (inPlace) {
                // The elements both lists have are filled where they are; those dropped go to
                // the retired list.
                for (size_t i = arr.size(), n = t.count(field); i < n; ++i) Retire(t.at(field, i), *t.element, options);
                // With five elements stored and three read, elements 3 and 4 were retired above;
                // that has to happen before this cut drops them.
                t.resizeKeep(field, arr.size());
            } else {
                t.resize(field, arr.size());
            }
            for (size_t i = 0; i < arr.size(); ++i) {
                if (!arr[i].IsNull())
                    GetFieldValue(t.at(field, i), *t.element, arr[i], options);
                else if (inPlace)
                    ResetToNone(t.at(field, i), *t.element, options);
            }
            return true;
        }
        case TypeKind::Map: {
            if (!v.IsObject()) ConversionError(KindName(v), t);
            // The map is rebuilt from nothing in both modes, so keys absent from the input
            // disappear. Under overwrite the owned objects are set aside first, before the reset.
            if (options && options->overwrite) Retire(field, t, options);
            t.reset(field);
            for (const auto& [key, value] : v.AsObject()) {
                void* slot = t.insert(field, key);
                // A null value still creates its key, with the element as insert made it.
                if (!value.IsNull()) GetFieldValue(slot, *t.element, value, options);
            }
            return true;
        }
        case TypeKind::Owned: {
            if (!v.IsObject()) ConversionError(KindName(v), t);
            if (options && options->overwrite) {
                Reflected* existing = t.getObject(field);
                const ClassInfo* named = NamedClass(v.AsObject());
                // The same choice as in CreateObject, made in advance to learn whether the
                // existing object already has the right class. The two must stay in step.
                const ClassInfo* wanted = named && named->IsA(t.Class()) ? named : &t.Class();
                // Filling in place keeps the object's address, so references elsewhere that point
                // to it remain valid.
                if (existing && &existing->GetClassInfo() == wanted) {
                    Fill(*existing, v.AsObject(), options);
                    return true;
                }
                // An object of another class is replaced; the old one stays alive.
                Retire(field, t, options);
            }
            // Made completely before the field is given it, so a conversion error inside is thrown
            // before setObject runs.
            std::unique_ptr<Reflected> made = CreateObject(v.AsObject(), t.Class(), options);
            if (!made) return false;
            return t.setObject(field, made.release());
        }
        case TypeKind::Ref: {
            // Without a link reader, or when the link finds no object, the field keeps what it
            // pointed to.
            if (!options || !options->readLink) return false;
            Reflected* linked = options->readLink(v, t.Class());
            if (!linked) return false;
            return t.setObject(field, linked);
        }
        case TypeKind::Struct:
            if (!v.IsObject()) ConversionError(KindName(v), t);
            // The record is part of its owner and is filled where it lies, so its fields missing
            // from the input stay as they are.
            FillFields(field, t.Class(), v.AsObject(), options);
            return true;
        case TypeKind::Custom:
            if (t.Is<JsonValue>()) {
                *static_cast<JsonValue*>(field) = v;
                return true;
            }
            if (t.Is<DateTime>()) {
                DateTime d;
                // Parsed into a local first, so a text that is no date leaves the field unchanged.
                // The stored value is in UTC, as DateText writes it.
                if (!v.IsString() || !ParseDate(v.AsString(), d)) ConversionError(KindName(v), t);
                *static_cast<DateTime*>(field) = d.ToUniversalTime();
                return true;
            }
            if (t.Is<char>()) {
                // Exactly one byte: an empty text is refused, and so is a character that takes
                // several bytes in UTF-8, such as "é".
                if (!v.IsString() || v.AsString().size() != 1) ConversionError(KindName(v), t);
                *static_cast<char*>(field) = v.AsString()[0];
                return true;
            }
            if (t.Is<NullableDateTime>()) {
                *static_cast<NullableDateTime*>(field) = ReadNullableDateTime(v);
                return true;
            }
            if (t.Is<glm::vec3>()) {
                if (!v.IsObject()) ConversionError(KindName(v), t);
                ReadVector3(v, *static_cast<glm::vec3*>(field));
                return true;
            }
            // Custom types not listed above are left untouched, just as IsNone leaves them out
            // when writing.
            return false;
    }
    return false;
}

}  // namespace brenmoor

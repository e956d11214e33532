#pragma once
// The generic tree between objects and JSON text: object, array, text, 64-bit integer, 64-bit
// float, boolean or none. Written trees may also hold unsigned 64-bit integers and 32-bit floats
// (so that each is written in its own shortest form).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>  // std::bad_variant_access
#include <vector>

#include "data/saves/JsonList.h"

namespace brenmoor {

class JsonValue {
public:
    // Both have std::vector's interface (see JsonList for how a parsed document keeps them).
    using Array = JsonList<JsonValue>;
    // Entries in text order. The reader keeps one entry per key (a repeated key keeps its last
    // value); Find takes the last entry of a key in trees built by hand.
    using Object = JsonList<std::pair<std::string, JsonValue>>;
    enum class Kind { Null, Bool, Int, UInt, Float32, Double, String, Array, Object };

    JsonValue() noexcept {}
    JsonValue(std::nullptr_t) noexcept {}
    // Only a real bool (a pointer must not turn into one).
    template <class B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0>
    JsonValue(B v) noexcept : kind_(Kind::Bool) {
        bool_ = v;
    }
    // Any integer: signed ones and narrower unsigned ones as the 64-bit integer, unsigned
    // 64-bit ones as themselves.
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    JsonValue(I v) noexcept {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) == 8) {
            kind_ = Kind::UInt;
            uint_ = static_cast<uint64_t>(v);
        } else {
            kind_ = Kind::Int;
            int_ = static_cast<int64_t>(v);
        }
    }
    JsonValue(float v) noexcept : kind_(Kind::Float32) { float_ = v; }
    JsonValue(double v) noexcept : kind_(Kind::Double) { double_ = v; }
    explicit JsonValue(const char* v) : kind_(Kind::String) { ::new (&string_) std::string(v); }
    explicit JsonValue(std::string v) noexcept : kind_(Kind::String) { ::new (&string_) std::string(std::move(v)); }
    explicit JsonValue(std::string_view v) : kind_(Kind::String) { ::new (&string_) std::string(v); }
    JsonValue(Array v) noexcept : kind_(Kind::Array) { ::new (&array_) Array(std::move(v)); }
    JsonValue(Object v) noexcept : kind_(Kind::Object) { ::new (&object_) Object(std::move(v)); }

    JsonValue(const JsonValue& other) { CopyFrom(other); }
    // As with the standard variant, the value moved from keeps its kind (its text or list emptied).
    JsonValue(JsonValue&& other) noexcept { MoveFrom(other); }
    ~JsonValue() { Reset(); }
    JsonValue& operator=(const JsonValue& other) {
        if (this != &other) {
            JsonValue copy(other);
            Reset();
            MoveFrom(copy);
        }
        return *this;
    }
    JsonValue& operator=(JsonValue&& other) noexcept {
        if (this == &other) return *this;
        if (kind_ != Kind::Array && kind_ != Kind::Object) {
            // Nothing of this value can hold the other one.
            Reset();
            MoveFrom(other);
        } else {
            JsonValue moved(std::move(other));  // first: other may live inside this value
            Reset();
            MoveFrom(moved);
        }
        return *this;
    }

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsInt() const { return kind_ == Kind::Int; }
    bool IsDouble() const { return kind_ == Kind::Double; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    // Unchecked accessors: call only after testing the kind (another kind throws
    // std::bad_variant_access).
    bool AsBool() const {
        Expect(Kind::Bool);
        return bool_;
    }
    int64_t AsInt() const {
        Expect(Kind::Int);
        return int_;
    }
    uint64_t AsUInt() const {
        Expect(Kind::UInt);
        return uint_;
    }
    float AsFloat32() const {
        Expect(Kind::Float32);
        return float_;
    }
    double AsDouble() const {
        Expect(Kind::Double);
        return double_;
    }
    const std::string& AsString() const {
        Expect(Kind::String);
        return string_;
    }
    std::string& AsString() {
        Expect(Kind::String);
        return string_;
    }
    const Array& AsArray() const {
        Expect(Kind::Array);
        return array_;
    }
    Array& AsArray() {
        Expect(Kind::Array);
        return array_;
    }
    const Object& AsObject() const {
        Expect(Kind::Object);
        return object_;
    }
    Object& AsObject() {
        Expect(Kind::Object);
        return object_;
    }

    // Object: the value of the last entry with the key, or nullptr (also for non-objects).
    const JsonValue* Find(std::string_view key) const { return IsObject() ? FindIn(object_, key) : nullptr; }
    static const JsonValue* FindIn(const Object& object, std::string_view key) {
        for (size_t i = object.size(); i-- > 0;)
            if (object[i].first == key) return &object[i].second;
        return nullptr;
    }
    // Object: appends an entry (no check for an existing key).
    JsonValue& Add(std::string key, JsonValue value) {
        return AsObject().emplace_back(std::move(key), std::move(value)).second;
    }

    bool operator==(const JsonValue& other) const {
        if (kind_ != other.kind_) return false;
        switch (kind_) {
            case Kind::Null: return true;
            case Kind::Bool: return bool_ == other.bool_;
            case Kind::Int: return int_ == other.int_;
            case Kind::UInt: return uint_ == other.uint_;
            case Kind::Float32: return float_ == other.float_;
            case Kind::Double: return double_ == other.double_;
            case Kind::String: return string_ == other.string_;
            case Kind::Array: return array_ == other.array_;
            case Kind::Object: return object_ == other.object_;
        }
        return false;
    }

private:
    friend struct JsonListAccess;  // the reader builds values in place

    void Expect(Kind kind) const {
        if (kind_ != kind) throw std::bad_variant_access();
    }
    // Texts and lists hold something to free; the rest is copied as it is.
    bool Holds() const noexcept { return kind_ >= Kind::String; }
    void Reset() noexcept {
        if (Holds()) DestroyHeld();
        kind_ = Kind::Null;
    }
    void DestroyHeld() noexcept {
        switch (kind_) {
            case Kind::String: string_.~basic_string(); break;
            case Kind::Array: array_.~Array(); break;
            case Kind::Object: object_.~Object(); break;
            default: break;
        }
    }
    // Into a value that holds nothing.
    void MoveFrom(JsonValue& other) noexcept {
        kind_ = other.kind_;
        if (!Holds()) {
            std::memcpy(&uint_, &other.uint_, sizeof uint_);
            return;
        }
        switch (kind_) {
            case Kind::String: ::new (&string_) std::string(std::move(other.string_)); break;
            case Kind::Array: ::new (&array_) Array(std::move(other.array_)); break;
            case Kind::Object: ::new (&object_) Object(std::move(other.object_)); break;
            default: break;
        }
    }
    void CopyScalar(const JsonValue& other) noexcept {
        switch (other.kind_) {
            case Kind::Bool: bool_ = other.bool_; break;
            case Kind::Int: int_ = other.int_; break;
            case Kind::UInt: uint_ = other.uint_; break;
            case Kind::Float32: float_ = other.float_; break;
            case Kind::Double: double_ = other.double_; break;
            default: break;
        }
    }
    void CopyFrom(const JsonValue& other) {
        switch (other.kind_) {
            case Kind::String: ::new (&string_) std::string(other.string_); break;
            case Kind::Array: ::new (&array_) Array(other.array_); break;
            case Kind::Object: ::new (&object_) Object(other.object_); break;
            default: CopyScalar(other); break;
        }
        kind_ = other.kind_;
    }

    union {
        bool bool_;
        int64_t int_;
        uint64_t uint_ = 0;
        float float_;
        double double_;
        std::string string_;
        Array array_;
        Object object_;
    };
    Kind kind_ = Kind::Null;
};

}  // namespace brenmoor

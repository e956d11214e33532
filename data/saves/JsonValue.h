#pragma once
// The generic tree between objects and JSON text: object, array, text, 64-bit integer, 64-bit
// float, boolean or none. Written trees may also hold unsigned 64-bit integers and 32-bit floats
// (so that each is written in its own shortest form).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace brenmoor {

class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    // Entries in text order. The reader keeps one entry per key (a repeated key keeps its last
    // value); Find takes the last entry of a key in trees built by hand.
    using Object = std::vector<std::pair<std::string, JsonValue>>;
    enum class Kind { Null, Bool, Int, UInt, Float32, Double, String, Array, Object };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    // Only a real bool (a pointer must not turn into one).
    template <class B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0>
    JsonValue(B v) : v_(v) {}
    // Any integer: signed ones and narrower unsigned ones as the 64-bit integer, unsigned
    // 64-bit ones as themselves.
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    JsonValue(I v) {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) == 8)
            v_ = static_cast<uint64_t>(v);
        else
            v_ = static_cast<int64_t>(v);
    }
    JsonValue(float v) : v_(v) {}
    JsonValue(double v) : v_(v) {}
    explicit JsonValue(const char* v) : v_(std::string(v)) {}
    explicit JsonValue(std::string v) : v_(std::move(v)) {}
    explicit JsonValue(std::string_view v) : v_(std::string(v)) {}
    JsonValue(Array v) : v_(std::move(v)) {}
    JsonValue(Object v) : v_(std::move(v)) {}

    Kind GetKind() const { return static_cast<Kind>(v_.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInt() const { return GetKind() == Kind::Int; }
    bool IsDouble() const { return GetKind() == Kind::Double; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    // Unchecked accessors: call only after testing the kind.
    bool AsBool() const { return std::get<bool>(v_); }
    int64_t AsInt() const { return std::get<int64_t>(v_); }
    uint64_t AsUInt() const { return std::get<uint64_t>(v_); }
    float AsFloat32() const { return std::get<float>(v_); }
    double AsDouble() const { return std::get<double>(v_); }
    const std::string& AsString() const { return std::get<std::string>(v_); }
    std::string& AsString() { return std::get<std::string>(v_); }
    const Array& AsArray() const { return std::get<Array>(v_); }
    Array& AsArray() { return std::get<Array>(v_); }
    const Object& AsObject() const { return std::get<Object>(v_); }
    Object& AsObject() { return std::get<Object>(v_); }

    // Object: the value of the last entry with the key, or nullptr (also for non-objects).
    const JsonValue* Find(std::string_view key) const { return IsObject() ? FindIn(AsObject(), key) : nullptr; }
    static const JsonValue* FindIn(const Object& object, std::string_view key) {
        for (size_t i = object.size(); i-- > 0;)
            if (object[i].first == key) return &object[i].second;
        return nullptr;
    }
    // Object: appends an entry (no check for an existing key).
    JsonValue& Add(std::string key, JsonValue value) {
        return AsObject().emplace_back(std::move(key), std::move(value)).second;
    }

    bool operator==(const JsonValue& other) const = default;

private:
    std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string, Array, Object> v_;
};

}  // namespace brenmoor

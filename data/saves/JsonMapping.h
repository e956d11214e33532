#pragma once
// The mapping between reflected objects and JSON: every declared field by its name, nested
// objects with "_t" naming their concrete class, enumerations as integers, absent values left
// out. JSON nodes use it, and so do the description records of the configuration database.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/saves/JsonValue.h"
#include "engine/reflection/Reflection.h"

namespace brenmoor {

// Wrong arguments of the node readers (text that is not a node).
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A parsed value that cannot become the field's type; the read of the whole object fails.
class JsonConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JsonMappingOptions {
    // Links to objects owned elsewhere (pointer fields). Without these they are neither
    // written nor read.
    std::function<JsonValue(const engine::Reflected&)> writeLink;
    std::function<engine::Reflected*(const JsonValue&, const engine::ClassInfo& declared)> readLink;
    // Overwriting an existing object with another's configuration: none values are written as
    // null and read back as none, and nested objects of the same class are filled in place
    // (so that whoever points at them keeps a valid object).
    bool overwrite = false;
    // Where overwriting puts the nested objects it replaces or drops (a list of another length,
    // an object of another class, a none value), instead of freeing them: whoever pointed at
    // them keeps a valid object. Without it they are freed.
    std::vector<std::unique_ptr<engine::Reflected>>* retired = nullptr;
};

class JsonMapping {
public:
    static constexpr const char* TypeKey = "_t";

    // The object's map: "_t" first, then every field that is not none.
    static JsonValue SerializeObject(const engine::Reflected& object, const JsonMappingOptions* options = nullptr);
    // The same written straight to compact text (what Json::Serialize of SerializeObject gives).
    static void WriteObjectText(std::string& out, const engine::Reflected& object,
                                const JsonMappingOptions* options = nullptr);
    // The fields of an object of class `cls` at `self`, without "_t" (plain records).
    static JsonValue SerializeFields(const void* self, const engine::ClassInfo& cls,
                                     const JsonMappingOptions* options = nullptr);
    // One field value in the tree form; none (null) when the value is none.
    static JsonValue SerializeField(const void* field, const engine::TypeDesc& type,
                                    const JsonMappingOptions* options = nullptr);

    // Fills the object's fields from the map's keys (unknown keys ignored, missing keys and
    // null values leave the field as it is). Throws JsonConversionError.
    static void Fill(engine::Reflected& object, const JsonValue::Object& map,
                     const JsonMappingOptions* options = nullptr);
    // Fills the fields of an object of class `cls` at `self` (value records too).
    static void FillFields(void* self, const engine::ClassInfo& cls, const JsonValue::Object& map,
                           const JsonMappingOptions* options);
    // Reads one parsed value into a field of the given type. False when the result is none (the
    // field is left as it is). Throws JsonConversionError.
    static bool GetFieldValue(void* field, const engine::TypeDesc& type, const JsonValue& value,
                              const JsonMappingOptions* options = nullptr);
    // The object a map describes, as a `declared` (or as the registered subclass of it that
    // "_t" names; any other "_t" is ignored). nullptr when that class is abstract.
    static std::unique_ptr<engine::Reflected> CreateObject(const JsonValue::Object& map,
                                                           const engine::ClassInfo& declared,
                                                           const JsonMappingOptions* options = nullptr);
    // The class "_t" of the map names, or nullptr.
    static const engine::ClassInfo* NamedClass(const JsonValue::Object& map);
};

}  // namespace brenmoor

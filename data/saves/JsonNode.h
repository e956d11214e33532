#pragma once
// Base of every save node, backend request and result node and messenger payload. A node's
// public fields are its content; each node class declares them once and registers itself:
//
//     class ItemNode : public JsonNode {
//     public:
//         int32_t id = 0;
//         int32_t uid = 0;
//         std::optional<std::vector<std::unique_ptr<ItemComponentNode>>> components;
//         BRENMOOR_REFLECT(ItemNode, JsonNode, id, uid, components)
//     };
//     BRENMOOR_REGISTER(ItemNode)
//
// Field kinds: bool, integers, float, double, std::string, enumerations, std::optional<T>
// (none when empty), std::vector<T>, std::map<std::string, T>, std::unique_ptr<Node> (nested
// node, none when empty; abstract declared types read the class "_t" names), value records
// (BRENMOOR_STRUCT), JsonValue (the raw parsed value) and DateTime.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/saves/Json.h"
#include "data/saves/JsonMapping.h"
#include "data/saves/JsonValue.h"
#include "engine/reflection/Reflection.h"

namespace brenmoor {

class JsonNode : public engine::Reflected {
public:
    virtual ~JsonNode() = 0;
    BRENMOOR_REFLECT_ROOT(JsonNode)

    // A node of the class "_t" names; nullptr for an unknown or abstract class.
    // Throws ArgumentError when the text is not an object or has no "_t".
    static std::unique_ptr<JsonNode> Create(std::string_view json);

    // A node of class T (or of the subclass of T that "_t" names). Empty text, or text that is
    // not an object, gives a new T with default fields. Throws JsonConversionError.
    template <class T>
    static std::unique_ptr<T> Create(std::string_view json) {
        JsonValue parsed = Json::Deserialize(json);
        if (!parsed.IsObject()) return MakeDefault<T>();
        return Create<T>(parsed);
    }

    // A node of class T read from a stored record (a save, a preference): text that is
    // empty, cut short or not an object is damaged data, not a default T, and throws
    // JsonConversionError (so is a record no T can be made from).
    template <class T>
    static std::unique_ptr<T> CreateStored(std::string_view json) {
        JsonValue parsed = Json::Deserialize(json);
        if (!parsed.IsObject())
            throw JsonConversionError("The stored " + std::string(engine::ClassOf<T>().ShortName()) +
                                      " record is damaged: it is not a JSON object");
        std::unique_ptr<T> made = Create<T>(parsed);
        if (!made)
            throw JsonConversionError("The stored " + std::string(engine::ClassOf<T>().ShortName()) +
                                      " record names no class that can be made");
        return made;
    }

    // The same from a parsed map; nullptr when it is not a map or T is abstract without a
    // usable "_t".
    template <class T>
    static std::unique_ptr<T> Create(const JsonValue& dictionary) {
        if (!dictionary.IsObject()) return nullptr;
        std::unique_ptr<engine::Reflected> made = CreateJSONNode(dictionary.AsObject(), engine::ClassOf<T>());
        T* cast = dynamic_cast<T*>(made.get());
        if (!cast) return nullptr;
        made.release();
        return std::unique_ptr<T>(cast);
    }

    // An object of `cls` (or the registered subclass "_t" names) filled from the map; nullptr
    // for an abstract class.
    static std::unique_ptr<engine::Reflected> CreateJSONNode(const JsonValue::Object& dictionary,
                                                             const engine::ClassInfo& cls);

    // The reading steps for one field type F: the value a parsed value gives (none when the
    // parsed value is none, or names no class that can be made). Throws JsonConversionError.
    template <class F>
    static std::optional<F> GetFieldValue(const JsonValue& value) {
        F field{};
        if (!JsonMapping::GetFieldValue(&field, engine::TypeOf<F>(), value)) return std::nullopt;
        return std::optional<F>(std::move(field));
    }
    // An array of E with one element per parsed element (a none element stays E's default).
    template <class E>
    static std::vector<E> CreateJSONNodeList(const JsonValue::Array& list) {
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no addressable elements");
        std::vector<E> out(list.size());
        for (size_t i = 0; i < list.size(); ++i) JsonMapping::GetFieldValue(&out[i], engine::TypeOf<E>(), list[i]);
        return out;
    }
    // A map of class M (string keys) with every parsed key, its value read as M's value type.
    template <class M = std::map<std::string, JsonValue>>
    static M CreateJSONNodeDictionary(const JsonValue::Object& dictionary) {
        using V = typename M::mapped_type;
        M out;
        for (const auto& [key, value] : dictionary) {
            V& slot = out[key];
            slot = V{};
            JsonMapping::GetFieldValue(&slot, engine::TypeOf<V>(), value);
        }
        return out;
    }

    // The writing steps: a node's map with "_t", or one value, list or map in the tree form
    // (none when the value is none).
    static JsonValue SerializeNode(const JsonNode& node);
    template <class F>
    static JsonValue SerializeField(const F& value) {
        if constexpr (std::is_base_of_v<engine::Reflected, F>)
            return JsonMapping::SerializeObject(value);
        else
            return JsonMapping::SerializeField(&value, engine::TypeOf<F>());
    }
    template <class E>
    static JsonValue SerializeList(const std::vector<E>& list) {
        return SerializeField(list);
    }
    template <class M>
    static JsonValue SerializeDictionary(const M& dictionary) {
        return SerializeField(dictionary);
    }

    // Compact JSON text of the node.
    std::string ToJSONString() const;
    // The node's map (for embedding in a larger body).
    JsonValue ToDictionary() const;
    // Fills this node from the text when it parses to an object; otherwise leaves it as it is.
    void Initialize(std::string_view json);
    void Initialize(const JsonValue& dictionary);

private:
    template <class T>
    static std::unique_ptr<T> MakeDefault() {
        if constexpr (std::is_abstract_v<T>)
            return nullptr;
        else
            return std::make_unique<T>();
    }
};

}  // namespace brenmoor

#include "data/saves/JsonNode.h"

#include <algorithm>
#include <cstddef>

namespace brenmoor {

JsonNode::~JsonNode() = default;

std::unique_ptr<JsonNode> JsonNode::Create(std::string_view json) {
    JsonValue parsed = Json::Deserialize(json);
    if (!parsed.IsObject()) {
        throw ArgumentError("'" + std::string(json) + "' could not be deserialized.");
    }
    const JsonValue* type = parsed.Find(JsonMapping::TypeKey);
    if (!type) {
        throw ArgumentError("'" + std::string(json) +
                            "' doesn't contain the field '_t' that determines the type of the object to deserialize.");
    }
    if (!type->IsString()) return nullptr;
    const engine::ClassInfo* cls = engine::ClassRegistry::Find(type->AsString());
    // Only node classes can be made from outside text.
    if (!cls || !cls->IsA<JsonNode>()) return nullptr;
    std::unique_ptr<engine::Reflected> made = CreateJSONNode(parsed.AsObject(), *cls);
    auto* node = dynamic_cast<JsonNode*>(made.get());
    if (!node) return nullptr;
    made.release();
    return std::unique_ptr<JsonNode>(node);
}

std::unique_ptr<engine::Reflected> JsonNode::CreateJSONNode(const JsonValue::Object& dictionary,
                                                            const engine::ClassInfo& cls) {
    return JsonMapping::CreateObject(dictionary, cls);
}

JsonValue JsonNode::SerializeNode(const JsonNode& node) { return JsonMapping::SerializeObject(node); }

std::string JsonNode::ToJSONString() const {
    // Room for about as much as this thread wrote last time: records are written again and
    // again at much the same length, and growing a long text copies it over and over.
    thread_local std::size_t lastLength = 0;
    std::string out;
    out.reserve(std::max<std::size_t>(256, lastLength + lastLength / 8));
    JsonMapping::WriteObjectText(out, *this);
    lastLength = out.size();
    if (out.capacity() > 2 * out.size() + 4096) out.shrink_to_fit();  // a short one after a long one
    return out;
}

JsonValue JsonNode::ToDictionary() const { return SerializeNode(*this); }

void JsonNode::Initialize(std::string_view json) { Initialize(Json::Deserialize(json)); }

void JsonNode::Initialize(const JsonValue& dictionary) {
    if (!dictionary.IsObject()) return;
    JsonMapping::Fill(*this, dictionary.AsObject());
}

}  // namespace brenmoor

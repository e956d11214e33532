/*
 * Turns a message's JSON text into a payload object. The class named by "_t" is looked up in the
 * registry and checked before anything is built, and each refusal goes through Fail, which returns
 * null.
 */
#include "net/protocol/MessengerPayloads.h"

#include "data/saves/Json.h"
#include "data/saves/JsonMapping.h"

namespace brenmoor {

namespace {

std::unique_ptr<JsonNode> Fail(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return nullptr;
}

}  // namespace

std::unique_ptr<JsonNode> MessengerPayloads::Create(std::string_view json, std::string* error) {
    JsonValue parsed = Json::Deserialize(json);
    if (!parsed.IsObject()) return Fail(error, "the payload is not a JSON object");
    const JsonValue* type = parsed.Find(JsonMapping::TypeKey);
    if (type == nullptr || !type->IsString()) return Fail(error, "the payload has no \"_t\" naming its class");
    const engine::ClassInfo* cls = engine::ClassRegistry::Find(type->AsString());
    if (cls == nullptr || !cls->IsA<IMessengerPayload>() || !cls->IsA<JsonNode>() || !cls->CanCreate())
        return Fail(error, "the payload class '" + type->AsString() + "' is not a messenger payload");
    std::unique_ptr<engine::Reflected> made;
    // Only a JsonConversionError becomes a refusal here; other exceptions reach the caller.
    try {
        made = JsonNode::CreateJSONNode(parsed.AsObject(), *cls);
    } catch (const JsonConversionError& conversion) {
        return Fail(error, std::string("the payload does not fit its class: ") + conversion.what());
    }
    auto* node = dynamic_cast<JsonNode*>(made.get());
    if (node == nullptr) return Fail(error, "the payload class '" + type->AsString() + "' is not a messenger payload");
    // made and node point to the same object, so made must let go before the new owner takes it,
    // or it would be deleted twice. When the cast fails, made still frees the object.
    made.release();
    return std::unique_ptr<JsonNode>(node);
}

}  // namespace brenmoor

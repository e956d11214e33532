/*
 * Turns a level's JSON list of shader variants into a collection and hands it to the renderer.
 * Load takes the text asset through the current content store, waits for it, has FromJson parse it
 * and gives the handle back; WarmUp then passes the parsed variants on. A malformed entry costs
 * only itself, while a missing asset yields no collection at all.
 */
#include "presentation/assets/ShaderVariantCollection.h"

#include "data/descriptions/ShaderReplacement.h"
#include "data/saves/Json.h"
#include "engine/Log.h"
#include "engine/reflection/EnumInfo.h"
#include "presentation/assets/AssetOperation.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/assets/IContentStore.h"

namespace brenmoor {

ShaderVariantCollection ShaderVariantCollection::FromJson(std::string_view text, std::string* error) {
    ShaderVariantCollection collection;
    // Keeps the first problem only. A caller's string must be empty on entry, or nothing is
    // written to it.
    auto note = [error](std::string what) {
        if (error != nullptr && error->empty()) *error = std::move(what);
    };
    const JsonValue root = Json::Deserialize(text);
    const JsonValue* shaders = root.Find("shaders");
    if (shaders == nullptr || !shaders->IsArray()) {
        note("The shader variant collection has no \"shaders\" list");
        return collection;
    }
    std::size_t index = 0;
    for (const JsonValue& entry : shaders->AsArray()) {
        const JsonValue* kind = entry.Find("kind");
        const JsonValue* blend = entry.Find("blend");
        const JsonValue* depthWrite = entry.Find("depthWrite");
        std::optional<engine::ShaderKind> shader;
        if (kind != nullptr && kind->IsString()) shader = engine::EnumFromName<engine::ShaderKind>(kind->AsString());
        // An absent blend means Opaque, but one that is present and unreadable empties the
        // optional and so rejects the entry. {"kind": "Lit"} gives Lit, Opaque, depth write on;
        // adding "blend": 3 gets it skipped.
        std::optional<engine::BlendMode> blending = engine::BlendMode::Opaque;
        if (blend != nullptr) {
            blending = blend->IsString() ? engine::EnumFromName<engine::BlendMode>(blend->AsString()) : std::nullopt;
        }
        if (!shader || !blending || (depthWrite != nullptr && !depthWrite->IsBool())) {
            note("The shader variant collection's entry " + std::to_string(index) + " is malformed");
        } else {
            engine::ShaderVariant variant{*shader, *blending, depthWrite == nullptr || depthWrite->AsBool()};
            collection.variants.push_back(variant);
        }
        // Counts skipped entries too, so the number in a message is the entry's zero-based place
        // in the list.
        ++index;
    }
    return collection;
}

std::optional<ShaderVariantCollection> ShaderVariantCollection::Load(const std::string& reference) {
    AssetOperationHandle handle = AssetReferenceLoader::LoadReferenceAsync(reference, AssetType::Text);
    // The result is none until the load completes, so the wait has to come before Result.
    handle.WaitForCompletion();
    const TextAsset* asset = handle.Result<TextAsset>();
    std::optional<ShaderVariantCollection> collection;
    if (asset == nullptr) {
        engine::Log::Warning(engine::Log::Format("[ShaderVariantCollection.Load] No shaders at \"{0}\"", reference));
    } else {
        std::string error;
        collection = FromJson(asset->text, &error);
        if (!error.empty()) engine::Log::Warning("[ShaderVariantCollection.Load] " + error);
    }
    // Released on both paths, and only after parsing: the asset's text is read through this
    // handle, whereas the collection holds its own variants.
    handle.Release();
    return collection;
}

void ShaderVariantCollection::WarmUp() {
    engine::ShaderWarmUp::Request(variants);
    isWarmedUp = true;
}

}  // namespace brenmoor

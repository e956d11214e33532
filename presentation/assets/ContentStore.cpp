/*
 * Turns addresses into finished asset operations. A load or instantiation is resolved through the
 * catalogue and entered in pending_ with an engine handle; Finish later builds its result, passing
 * file contents on to Decode. loads_ owns the shared operations until OnReleased drops them, while
 * pending_ refers to operations weakly, so a waiting instantiation is kept alive by its handles.
 * An entry must be in pending_ before its completion callback runs, and Finish takes it out before
 * completing the operation, so a second finish finds nothing to do.
 */
#include "presentation/assets/ContentStore.h"

#include <array>

#include "core/utils/ImageExtensions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"

namespace brenmoor {

namespace {

IContentStore* g_current = nullptr;

// Only trailing spaces and line ends are dropped, so the text of a file can be matched: "Lit\r\n"
// becomes "Lit" and is found. Case and leading spaces count, so "lit" gives no kind.
std::optional<engine::ShaderKind> ShaderKindNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, engine::ShaderKind>, 5> kinds{{
        {"Unlit", engine::ShaderKind::Unlit},
        {"Lit", engine::ShaderKind::Lit},
        {"VertexColor", engine::ShaderKind::VertexColor},
        {"Sprite", engine::ShaderKind::Sprite},
        {"SdfText", engine::ShaderKind::SdfText},
    }};
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' ')) name.remove_suffix(1);
    for (const auto& [text, kind] : kinds)
        if (text == name) return kind;
    return std::nullopt;
}

// "ui/icons/coin" gives "coin", and an address without a slash is returned whole.
std::string LastSegment(const std::string& address) {
    const std::size_t slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

}  // namespace

// The default store is built on the first call that finds no store set.
IContentStore& IContentStore::Current() {
    if (g_current != nullptr) return *g_current;
    static ContentStore store;
    return store;
}

// The store is not owned: it must outlive its time as the current one. Null brings back the
// default store. Operations remember the store that made them, so loads already started are not
// moved by a change here.
void IContentStore::SetCurrent(IContentStore* store) { g_current = store; }

// An invalid reference yields an operation that is already done, with neither result nor error, so
// callers can wait for it and release it like any other. It has no store, so its release notifies
// nobody.
AssetOperationHandle AssetReferenceLoader::LoadReferenceAsync(std::string_view reference, AssetType type) {
    if (!RuntimeKeyIsValid(reference)) {
        auto none = std::make_shared<AssetOperation>(std::string(), type);
        none->CompleteEmpty();
        return AssetOperationHandle::Acquire(std::move(none));
    }
    return IContentStore::Current().LoadAssetAsync(reference, type);
}

ContentStore::ContentStore() = default;
ContentStore::ContentStore(AssetCatalogue catalogue) : catalogue_(std::move(catalogue)) {}

ContentStore::~ContentStore() {
    *alive_ = false;
    // Handles can outlive the store, and their Release or WaitForCompletion would otherwise call
    // into a destroyed object. loads_ covers the shared loads; the loop over pending_ also reaches
    // waiting instantiations, which are not in loads_.
    for (auto& [key, operation] : loads_) operation->SetStore(nullptr);
    for (auto& [operation, pending] : pending_)
        if (auto live = pending.operation.lock()) live->SetStore(nullptr);
}

const AssetCatalogue& ContentStore::catalogue() {
    // Skipped when the constructor was given a catalogue. A missing file leaves an empty catalogue
    // in place, so the file is not looked for again on the next call.
    if (!catalogue_) {
        std::string error;
        engine::AssetStore& assets = engine::AssetStore::Get();
        if (assets.Exists(AssetCatalogue::Address)) {
            catalogue_ = AssetCatalogue::FromJson(assets.ReadText(AssetCatalogue::Address), &error);
            if (!error.empty()) engine::Log::Error("[ContentStore] " + error);
        } else {
            catalogue_ = AssetCatalogue();
        }
    }
    return *catalogue_;
}

AssetOperationHandle ContentStore::LoadAssetAsync(std::string_view address, AssetType type) {
    const LoadKeyLess::View key{address, type};
    // lower_bound gives the first entry not ordered before the key, so it is a match when the key
    // is not ordered before it either. The type is part of the key: "a" as Text and "a" as Texture
    // are two separate loads.
    auto it = loads_.lower_bound(key);
    if (it != loads_.end() && !LoadKeyLess{}(key, it->first)) {
        // A shared load left pending by an engine that has gone is started again in this one.
        if (auto pending = pending_.find(it->second.get());
            pending != pending_.end() && !pending->second.instantiate && pending->second.engineHandle.Orphaned()) {
            // Copied out, because the erase below destroys the entry that holds it.
            const CatalogueTarget target = pending->second.target;
            pending_.erase(pending);
            Start(it->second, target);
        }
        return AssetOperationHandle::Acquire(it->second);
    }
    auto operation = std::make_shared<AssetOperation>(std::string(address), type);
    operation->SetStore(this);
    AssetOperationHandle handle = AssetOperationHandle::Acquire(operation);
    // The search position still serves as the hint, since loads_ has not changed in between. The
    // key copies the address, so the caller's view need not outlast the call.
    loads_.emplace_hint(it, LoadKey(operation->address(), type), operation);
    Start(operation, catalogue().Resolve(address, type));
    return handle;
}

// Serves both new loads and restarted ones; for a restart the operation, its holders and its
// subscribers stay the same and only the engine's part is replaced.
void ContentStore::Start(const std::shared_ptr<AssetOperation>& operation, CatalogueTarget target) {
    engine::AssetStore& assets = engine::AssetStore::Get();
    Pending pending;
    pending.operation = operation;
    pending.target = target;
    if (target.kind == CatalogueTarget::Kind::File) {
        pending.engineHandle = assets.LoadAsync(target.target);
    } else {
        // Templates, scenes and shaders are in memory: they complete among the next frame's loads.
        pending.engineHandle = assets.Defer(operation->address());
    }
    AssetOperation* key = operation.get();
    // Expires when the store is destroyed, which lets the callback return before it touches the
    // store through its raw pointer.
    std::weak_ptr<bool> alive = alive_;
    // Stored before the callback is attached, because Finish looks the load up here and does
    // nothing when it finds no entry.
    Pending& stored = pending_[key];
    stored = std::move(pending);
    stored.engineHandle.OnCompleted([this, key, alive](engine::AsyncOperation&) {
        if (alive.expired()) return;
        Finish(key);
    });
}

void ContentStore::Finish(AssetOperation* key) {
    auto it = pending_.find(key);
    if (it == pending_.end()) return;
    // Taken out of the map before the operation completes, since completion runs callbacks that
    // may release this load or start others and so change pending_. The locked pointer below keeps
    // the operation alive through those callbacks.
    Pending pending = std::move(it->second);
    pending_.erase(it);
    std::shared_ptr<AssetOperation> operation = pending.operation.lock();
    if (!operation || operation->isDone()) return;
    const CatalogueTarget& target = pending.target;
    if (pending.instantiate) {
        operation->SetStore(nullptr);  // not shared: nothing to forget at its release
        // A null here means either that no parent was asked for or that it has been destroyed
        // since; hadParent tells the two apart, so an orphaned instance is not built without a
        // parent.
        engine::GameObject* parentObject = pending.parent.Get();
        if (target.kind != CatalogueTarget::Kind::Template) {
            operation->Fail("\"" + operation->address() + "\" is not an object template");
        } else if (pending.hadParent && parentObject == nullptr) {
            operation->Fail("The parent of \"" + operation->address() + "\" was destroyed");
        } else if (!engine::Templates::Get().Contains(target.target)) {
            // The exception is built only for its text and is not thrown.
            operation->Fail(engine::TemplateNotFoundError(target.target).what());
        } else {
            operation->SucceedWithInstance(engine::Templates::Get().TryInstantiate(
                target.target, parentObject != nullptr ? &parentObject->transform() : nullptr));
        }
        return;
    }
    switch (target.kind) {
        case CatalogueTarget::Kind::File:
            if (const engine::Asset* asset = pending.engineHandle.Result()) {
                Decode(*operation, *asset);
            } else {
                operation->Fail(pending.engineHandle.Error());
            }
            break;
        case CatalogueTarget::Kind::Template:
            // An untyped load of a template is allowed, but its result is still an ObjectTemplate,
            // so asking it for an engine::Asset gives null. A Texture load whose address resolves
            // to a template fails here.
            if (operation->type() != AssetType::ObjectTemplate && operation->type() != AssetType::Untyped) {
                operation->Fail("\"" + operation->address() + "\" is an object template");
            } else if (engine::Templates::Get().Contains(target.target)) {
                operation->Succeed(std::make_shared<ObjectTemplate>(target.target));
            } else {
                operation->Fail(engine::TemplateNotFoundError(target.target).what());
            }
            break;
        case CatalogueTarget::Kind::Shader:
            if (auto kind = ShaderKindNamed(target.target)) {
                // The name comes from the address and the kind from the catalogue target:
                // "fx/glow" with the target "Unlit" becomes "glow" of kind Unlit.
                operation->Succeed(
                    std::make_shared<ShaderAsset>(ShaderAsset{LastSegment(operation->address()), *kind}));
            } else {
                operation->Fail("\"" + target.target + "\" names no shader");
            }
            break;
        case CatalogueTarget::Kind::Scene: operation->Fail("\"" + operation->address() + "\" is a scene"); break;
    }
}

// The requested type alone chooses the decoder; the contents are not examined to guess one. Each
// case ends the operation with a result or an error, so no holder is left waiting.
void ContentStore::Decode(AssetOperation& operation, const engine::Asset& asset) {
    const std::string name = LastSegment(operation.address());
    switch (operation.type()) {
        case AssetType::Untyped: operation.Succeed(std::make_shared<engine::Asset>(asset)); return;
        case AssetType::Text: operation.Succeed(std::make_shared<TextAsset>(TextAsset{name, asset.data})); return;
        case AssetType::Configuration:
            try {
                // A parse failure arrives as an exception and is turned into the operation's
                // error, so it does not escape into the engine's completion callback.
                std::unique_ptr<DescriptionDatabase> database =
                    DescriptionDatabase::FromJson(asset.text(), &engine::AssetStore::Get());
                // Converted to a shared pointer because Succeed deduces the result's type tag from
                // one.
                operation.Succeed(std::shared_ptr<DescriptionDatabase>(std::move(database)));
            } catch (const std::exception& e) {
                operation.Fail(e.what());
            }
            return;
        case AssetType::ObjectTemplate:
            operation.Fail("\"" + operation.address() + "\" is a file, not an object template");
            return;
        case AssetType::Texture:
            if (std::shared_ptr<engine::Texture> texture = ImageExtensions::DecodeTexture(asset)) {
                operation.Succeed(std::move(texture));
            } else {
                operation.Fail("\"" + operation.address() + "\" is not a picture");
            }
            return;
        case AssetType::AudioClip: {
            std::string error;
            if (auto clip = engine::AudioClip::Decode(asset.bytes(), name, &error)) {
                operation.Succeed(std::move(clip));
            } else {
                operation.Fail("\"" + operation.address() + "\" is not a sound: " + error);
            }
            return;
        }
        case AssetType::Shader:
            if (auto kind = ShaderKindNamed(asset.text())) {
                operation.Succeed(std::make_shared<ShaderAsset>(ShaderAsset{name, *kind}));
            } else {
                operation.Fail("\"" + operation.address() + "\" names no shader");
            }
            return;
    }
}

// The operation is left out of loads_, so two calls with the same address give two objects, each
// with its own handle to release.
AssetOperationHandle ContentStore::InstantiateAsync(std::string_view address, engine::Transform* parent) {
    // Each instantiation is its own operation: nothing is shared. The object is built among
    // the next frame's loads (or at once when waited for).
    auto operation = std::make_shared<AssetOperation>(std::string(address), AssetType::ObjectTemplate);
    operation->SetStore(this);
    AssetOperationHandle handle = AssetOperationHandle::Acquire(operation);
    Pending pending;
    pending.operation = operation;
    pending.engineHandle = engine::AssetStore::Get().Defer(operation->address());
    pending.target = catalogue().Resolve(address, AssetType::ObjectTemplate);
    pending.instantiate = true;
    pending.hadParent = parent != nullptr;
    // Held weakly, because the parent may be destroyed before the object is built.
    if (parent != nullptr) pending.parent = engine::WeakRef<engine::GameObject>(&parent->gameObject());
    AssetOperation* key = operation.get();
    std::weak_ptr<bool> alive = alive_;
    pending_[key] = std::move(pending);
    pending_[key].engineHandle.OnCompleted([this, key, alive](engine::AsyncOperation&) {
        if (alive.expired()) return;
        Finish(key);
    });
    return handle;
}

// Called for the last release, while the releasing handle still keeps the operation alive, so the
// reference stays good after loads_ drops its pointer. The search goes by identity and finds
// nothing for an instantiation. A later request for the same address starts a new load.
void ContentStore::OnReleased(AssetOperation& operation) {
    pending_.erase(&operation);  // its engine handle goes with it (a pending read stops)
    for (auto it = loads_.begin(); it != loads_.end(); ++it) {
        if (it->second.get() == &operation) {
            loads_.erase(it);
            break;
        }
    }
}

void ContentStore::CompleteNow(AssetOperation& operation) {
    auto it = pending_.find(&operation);
    // No entry means there is nothing left to finish.
    if (it == pending_.end()) return;
    // The engine completes the file read now; the completion callback finishes it.
    it->second.engineHandle.WaitForCompletion();
    // Finish may already have run through the callback and erased the entry, so the iterator must
    // not be used from here on.
    if (!operation.isDone()) Finish(&operation);
}

}  // namespace brenmoor

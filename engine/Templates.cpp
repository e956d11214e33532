/*
 * Builds objects from builders registered by address, either at once or on a later frame through a
 * queue. Both ways go through TryInstantiate, which puts creation, the builder and the address's
 * extensions between BeginBuild and EndBuild, so that waking waits for the whole object. Builders
 * belong to one Templates, while extensions sit in a static map shared by every engine and are
 * looked up at each instantiation, so an extension can be set before its template is registered.
 */
#include "engine/Templates.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TemplateExtensions.h"

namespace brenmoor::engine {

namespace {
// Address, then the extension's name.
std::map<std::string, std::map<std::string, TemplateBuilder>, std::less<>>& ExtensionsByAddress() {
    // Made on first use, so an extension can be set from another file's static initializer without
    // depending on initialization order.
    static std::map<std::string, std::map<std::string, TemplateBuilder>, std::less<>> extensions;
    return extensions;
}

// Gives instances their object name: "ui/menu/Button" yields "Button", an address without a slash
// is used whole, and one ending in a slash yields an empty name.
std::string LastSegment(std::string_view address) {
    std::size_t slash = address.find_last_of('/');
    return std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
}
}  // namespace

void TemplateExtensions::Set(std::string address, std::string name, TemplateBuilder extension) {
    ExtensionsByAddress()[std::move(address)][std::move(name)] = std::move(extension);
}

void TemplateExtensions::Remove(std::string_view address, std::string_view name) {
    auto& extensions = ExtensionsByAddress();
    auto found = extensions.find(address);
    if (found == extensions.end()) return;
    // The inner map lacks the transparent comparator of the outer one, so its lookup needs a real
    // string.
    if (auto named = found->second.find(std::string(name)); named != found->second.end()) found->second.erase(named);
    if (found->second.empty()) extensions.erase(found);
}

void TemplateExtensions::Apply(std::string_view address, GameObject& root) {
    auto& extensions = ExtensionsByAddress();
    auto found = extensions.find(address);
    if (found == extensions.end()) return;
    // Copies: an extension may set extensions or register templates.
    const std::map<std::string, TemplateBuilder> named = found->second;
    for (const auto& [name, extension] : named) extension(root);
}

Templates& Templates::Get() { return Engine::Current().templates(); }

Templates::Templates(Engine& engine) : engine_(engine) {}
Templates::~Templates() = default;

void Templates::Register(std::string address, TemplateBuilder builder) {
    // Built before the address is moved into the map key below, since both the interned address
    // and the name are read from it.
    Entry entry{std::make_shared<const TemplateBuilder>(std::move(builder)), &GameObject::Intern(address),
                LastSegment(address)};
    builders_[std::move(address)] = std::move(entry);
}

bool Templates::Contains(std::string_view address) const { return builders_.find(address) != builders_.end(); }

GameObject* Templates::Instantiate(std::string_view address, Transform* parent) {
    GameObject* object = TryInstantiate(address, parent);
    if (object == nullptr) throw TemplateNotFoundError(std::string(address));
    return object;
}

// The address is read again after the builder has run, to find the extensions, so the characters
// behind the view must outlive the builder.
GameObject* Templates::TryInstantiate(std::string_view address, Transform* parent) {
    auto it = builders_.find(address);
    if (it == builders_.end()) return nullptr;
    // Held: the builder may register templates, replacing this entry while it runs.
    const std::shared_ptr<const TemplateBuilder> builder = it->second.builder;
    // Read now for the same reason: after the builder runs, the entry may hold other values.
    const std::string* interned = it->second.address;
    engine_.BeginBuild();
    GameObject* root = nullptr;
    try {
        root = GameObject::Create(it->second.name, parent);
        // Set before the builder runs, so the builder and the extensions can already read it from
        // the root.
        root->templateAddress_ = interned;
        (*builder)(*root);
        TemplateExtensions::Apply(address, *root);
    } catch (...) {
        // Destroyed before the build ends, so a half-built object is not left for EndBuild to
        // wake. The root is null when Create itself threw.
        if (root != nullptr) engine_.DestroyNow(*root);
        engine_.EndBuild();
        throw;
    }
    engine_.EndBuild();
    // Waking may have destroyed it; its memory stays until the end of the frame.
    return root->IsAlive() ? root : nullptr;
}

std::shared_ptr<InstantiateOperation> Templates::InstantiateAsync(std::string address, Transform* parent) {
    auto operation = std::make_shared<InstantiateOperation>(std::move(address));
    Pending pending;
    pending.operation = operation;
    // Kept apart from the weak reference, which is empty both when no parent was given and when
    // the parent has since been destroyed. Only the second case is an error.
    pending.hadParent = parent != nullptr;
    if (parent != nullptr) pending.parentObject = WeakRef<GameObject>(&parent->gameObject());
    pending.requestFrame = engine_.time().frameCount;
    pending_.push_back(std::move(pending));
    return operation;
}

void Templates::ProcessPending() {
    const std::int64_t frame = engine_.time().frameCount;
    // Requests are appended in frame order, so checking the front is enough. One made in frame 10
    // waits while the counter is 10 and runs at 11; one made by a builder during this loop waits
    // likewise.
    while (!pending_.empty() && pending_.front().requestFrame < frame) {
        Pending next = std::move(pending_.front());
        pending_.pop_front();
        InstantiateOperation& operation = *next.operation;
        if (next.hadParent && !next.parentObject) {
            operation.Complete("The parent of \"" + operation.address() +
                               "\" was destroyed before it was instantiated");
            continue;
        }
        Transform* parent = next.hadParent ? &next.parentObject->transform() : nullptr;
        GameObject* object = TryInstantiate(operation.address(), parent);
        if (object == nullptr) {
            // An address is not checked when queued, so a template registered before this point is
            // still found; an unknown one fails through its handle and the queue goes on.
            operation.Complete(TemplateNotFoundError(operation.address()).what());
            continue;
        }
        // Stored before completing, so whoever reacts to the completion finds the object. The weak
        // reference does not keep it alive.
        operation.result_ = WeakRef<GameObject>(object);
        operation.Complete();
    }
}

}  // namespace brenmoor::engine

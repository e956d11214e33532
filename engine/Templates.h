#pragma once
// Object templates by address, registered in code. Instantiating one creates a
// root object named after the address's last segment and lets the builder
// fill it; Awake and OnEnable of the whole new hierarchy run after the builder
// returns, so components may look each other up in Awake.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Object.h"

namespace brenmoor::engine {

class Engine;
class GameObject;
class Transform;

/// Adds components and children to the template's fresh root object.
using TemplateBuilder = std::function<void(GameObject& root)>;

/// Thrown when instantiating an address that has no template.
class TemplateNotFoundError : public std::runtime_error {
public:
    explicit TemplateNotFoundError(const std::string& address)
        : std::runtime_error("No template registered at address \"" + address + "\""), address_(address) {}
    const std::string& address() const { return address_; }

private:
    std::string address_;
};

/// The handle of an asynchronous instantiation; the object exists once done.
class InstantiateOperation : public AsyncOperation {
public:
    explicit InstantiateOperation(std::string address) : address_(std::move(address)) {}
    const std::string& address() const { return address_; }
    /// The new object, once done (null when it failed or was destroyed since).
    GameObject* Result() const { return result_.Get(); }

private:
    friend class Templates;
    using AsyncOperation::Complete;
    std::string address_;
    WeakRef<GameObject> result_;
};

class Templates {
public:
    /// The current engine's registry.
    static Templates& Get();

    explicit Templates(Engine& engine);
    ~Templates();

    /// Registers (or replaces) the template at an address.
    void Register(std::string address, TemplateBuilder builder);
    bool Contains(std::string_view address) const;

    /// A new instance under `parent` (or at the root of the active scene),
    /// local placement reset. Throws TemplateNotFoundError for an unknown address.
    GameObject* Instantiate(std::string_view address, Transform* parent = nullptr);
    /// The same, null for an unknown address.
    GameObject* TryInstantiate(std::string_view address, Transform* parent = nullptr);
    /// Instantiates on the next frame. An unknown address gives a handle that
    /// fails on the next frame with the error text of TemplateNotFoundError.
    std::shared_ptr<InstantiateOperation> InstantiateAsync(std::string address, Transform* parent = nullptr);

    /// Completes the instantiations asked for before this call (each frame).
    void ProcessPending();

private:
    struct Pending {
        std::shared_ptr<InstantiateOperation> operation;
        WeakRef<GameObject> parentObject;
        bool hadParent = false;
        std::int64_t requestFrame = 0;
    };
    // What an instantiation needs, prepared once at registration: the builder (shared, so a
    // builder that registers templates again cannot free itself while it runs), the address
    // as the instances keep it and the name they get.
    struct Entry {
        std::shared_ptr<const TemplateBuilder> builder;
        const std::string* address = nullptr;
        std::string name;
    };
    // Each instantiation looks its address up: hashed once rather than compared down a tree.
    struct AddressHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view address) const { return std::hash<std::string_view>{}(address); }
    };
    Engine& engine_;
    std::unordered_map<std::string, Entry, AddressHash, std::equal_to<>> builders_;
    std::deque<Pending> pending_;
};

}  // namespace brenmoor::engine

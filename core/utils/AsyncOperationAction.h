#pragma once
// Ties an asset load (or an instantiation) to a scene object: the handle is
// released when the object that shows the asset is destroyed.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "engine/AssetStore.h"
#include "engine/AsyncOperation.h"
#include "engine/Component.h"
#include "engine/Templates.h"

namespace brenmoor {

// A load acquisition or an instantiation, held once and released once.
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(engine::AssetHandle load) : m_Load(std::move(load)) {}
    explicit AsyncOperationHandle(std::shared_ptr<engine::InstantiateOperation> instantiation)
        : m_Instantiation(std::move(instantiation)) {}
    AsyncOperationHandle(AsyncOperationHandle&&) noexcept = default;
    AsyncOperationHandle& operator=(AsyncOperationHandle&&) noexcept = default;

    bool IsValid() const { return m_Load.IsValid() || m_Instantiation != nullptr; }
    bool IsDone() const;
    const engine::AsyncOperation* Operation() const;
    // The loaded asset, once done (loads only).
    const engine::Asset* Asset() const { return m_Load.Result(); }
    // The new object, once done (instantiations only).
    engine::GameObject* Instance() const { return m_Instantiation ? m_Instantiation->Result() : nullptr; }
    const engine::AssetHandle& Load() const { return m_Load; }
    // The address loaded or instantiated; empty for an empty handle.
    const std::string& DebugName() const;
    // Calls back at completion, or at once when already done.
    void OnCompleted(std::function<void()> callback) const;
    void Release();

private:
    engine::AssetHandle m_Load;
    std::shared_ptr<engine::InstantiateOperation> m_Instantiation;
};

// The wrapper a behaviour keeps around its handle.
class AsyncOperationAction {
public:
    explicit AsyncOperationAction(AsyncOperationHandle handle) : m_Handle(std::move(handle)) {}
    const AsyncOperationHandle& handle() const { return m_Handle; }
    bool IsReleased() const { return m_Released; }
    // Releases the handle (once), destroys the holding component (when one is set and still
    // there), then calls ReleasedCallback.
    void Release();
    std::function<void()> ReleasedCallback;
    void SetHolder(engine::Component* holder) { m_Holder = engine::WeakRef<engine::Component>(holder); }

private:
    AsyncOperationHandle m_Handle;
    engine::WeakRef<engine::Component> m_Holder;
    bool m_Released = false;
};

// A component that holds one operation handle for its scene object.
class AsyncOperationActionBehaviour : public engine::Component {
public:
    // Wraps the handle; the completion step runs at once when the operation is
    // already done, otherwise when it completes.
    AsyncOperationAction& Initialize(AsyncOperationHandle handle);
    AsyncOperationAction* action() const { return m_Action.get(); }
    const std::string& debugName() const { return m_DebugName; }

    // Unhooks and releases the action, which releases the handle.
    void OnDestroy() override;

protected:
    virtual void OnOperationCompleted() {}

private:
    std::shared_ptr<AsyncOperationAction> m_Action;
    std::string m_DebugName;
};

}  // namespace brenmoor

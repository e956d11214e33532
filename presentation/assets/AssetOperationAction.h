#pragma once
// Ties one content handle to a lifetime. The action releases its handle exactly once and
// never before the load has completed: a release asked for earlier is carried out at
// completion (raising Released then, and not Completed). The behaviour is a component
// that owns one action and releases it when it is destroyed, then goes itself once the
// action reports the release.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "presentation/assets/AssetOperation.h"

namespace brenmoor {

class IAsyncOperationAction {
public:
    virtual ~IAsyncOperationAction() = default;
    engine::Event<> Released;
    engine::Event<> Completed;
    virtual void Release() = 0;
};

class AssetOperationAction final : public IAsyncOperationAction,
                                   public std::enable_shared_from_this<AssetOperationAction> {
public:
    // Subscribes to the handle's completion (at once when it is already done).
    static std::shared_ptr<AssetOperationAction> Create(AssetOperationHandle handle);

    void Release() override;
    bool IsDone() const { return operation.IsDone(); }
    template <typename T>
    T* Result() const {
        return operation.template Result<T>();
    }
    engine::GameObject* Instance() const { return operation.Instance(); }

    bool isReleased = false;
    bool isCompleted = false;
    AssetOperationHandle operation;

private:
    explicit AssetOperationAction(AssetOperationHandle handle) : operation(std::move(handle)) {}
    void OnOperationCompleted();
    void CarryOutRelease();
    engine::Subscription completion_;
    // Kept while a release waits for completion, so that nobody needs to hold the action.
    std::shared_ptr<AssetOperationAction> self_;
};

class AssetOperationActionBehaviour : public engine::Component {
public:
    AssetOperationAction& Initialize(AssetOperationHandle handle);
    AssetOperationAction* operationAction() const { return operationAction_.get(); }
    const std::string& debugName() const { return debugName_; }

    void OnDestroy() override;
    virtual void CleanUpOperationAction();
    virtual void OnCompleted();

private:
    void OnReleased();
    std::shared_ptr<AssetOperationAction> operationAction_;
    std::string debugName_;
    engine::Subscription completed_;
    engine::Subscription released_;
};

class AssetOperationActionExtensions {
public:
    // Adds a behaviour that owns the handle to the object: destroying the object releases it.
    static AssetOperationAction& AttachAsyncAction(engine::GameObject& gameObject, AssetOperationHandle handle);
};

}  // namespace brenmoor

/*
 * Delays the release of a handle until its load has completed. While the load runs, Release only
 * records the wish, and OnOperationCompleted carries it out later. The behaviour ties this to a
 * game object: destroying the component releases the action, and releasing the action destroys the
 * component.
 */
#include "presentation/assets/AssetOperationAction.h"

#include "engine/GameObject.h"

namespace brenmoor {

// The callback holds the action weakly, because the action owns the handle whose operation stores
// the callback. An invalid handle counts as completed, since no completion would come to carry out
// a waiting release.
std::shared_ptr<AssetOperationAction> AssetOperationAction::Create(AssetOperationHandle handle) {
    std::shared_ptr<AssetOperationAction> action(new AssetOperationAction(std::move(handle)));
    std::weak_ptr<AssetOperationAction> weak = action;
    if (action->operation.IsDone() || !action->operation.IsValid()) {
        action->isCompleted = true;
    } else {
        action->completion_ = action->operation.OnCompleted([weak](AssetOperationHandle) {
            if (auto live = weak.lock()) live->OnOperationCompleted();
        });
    }
    return action;
}

void AssetOperationAction::OnOperationCompleted() {
    completion_.Unsubscribe();
    isCompleted = true;
    if (isReleased) {
        CarryOutRelease();
        return;
    }
    Completed.Invoke();
}

void AssetOperationAction::Release() {
    if (isReleased) return;
    isReleased = true;
    if (!isCompleted) self_ = shared_from_this();
    CarryOutRelease();
}

void AssetOperationAction::CarryOutRelease() {
    if (!isCompleted) return;  // done at completion
    // After a release that had to wait, this takes over the action's reference to itself, which
    // ends that hold but keeps the action alive until Released has been raised.
    std::shared_ptr<AssetOperationAction> keep = std::move(self_);
    if (operation.IsValid()) operation.Release();
    Released.Invoke();
}

AssetOperationAction& AssetOperationActionBehaviour::Initialize(AssetOperationHandle handle) {
    debugName_ = handle.DebugName();
    operationAction_ = AssetOperationAction::Create(std::move(handle));
    if (operationAction_->IsDone()) {
        // An action that was done from the start raises no Completed, so the hook is called
        // directly.
        OnCompleted();
    } else {
        completed_ = operationAction_->Completed.Subscribe([this] { OnCompleted(); });
    }
    released_ = operationAction_->Released.Subscribe([this] { OnReleased(); });
    return *operationAction_;
}

void AssetOperationActionBehaviour::OnCompleted() { completed_.Unsubscribe(); }

void AssetOperationActionBehaviour::OnReleased() {
    completed_.Unsubscribe();
    released_.Unsubscribe();
    // Emptied before Destroy, so that OnDestroy finds no action left to release.
    operationAction_.reset();
    engine::Destroy(this);
}

void AssetOperationActionBehaviour::OnDestroy() {
    if (operationAction_) CleanUpOperationAction();
}

void AssetOperationActionBehaviour::CleanUpOperationAction() {
    // Unsubscribed first, or Released would reach OnReleased and ask to destroy a component that
    // is already going.
    completed_.Unsubscribe();
    released_.Unsubscribe();
    // The action lives on until its handle completes and is released.
    std::shared_ptr<AssetOperationAction> action = std::move(operationAction_);
    action->Release();
}

AssetOperationAction& AssetOperationActionExtensions::AttachAsyncAction(engine::GameObject& gameObject,
                                                                        AssetOperationHandle handle) {
    auto* behaviour = gameObject.AddComponent<AssetOperationActionBehaviour>();
    return behaviour->Initialize(std::move(handle));
}

}  // namespace brenmoor

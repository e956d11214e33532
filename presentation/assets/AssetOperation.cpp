/*
 * Moves a shared load to a single completion and counts the acquisitions that keep it in use.
 * Results and errors both end in Finish, which settles the state before it tells the subscribers.
 * Handles change the count; the release that brings it to zero marks the operation disposed, tells
 * the store and drops the result, after which any handle copies left behind are no longer valid.
 */
#include "presentation/assets/AssetOperation.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "presentation/assets/IContentStore.h"

namespace brenmoor {

namespace {
struct InstanceRef {
    engine::WeakRef<engine::GameObject> object;
};
}  // namespace

float AssetOperation::progress() const { return done_ ? 1.0f : progress_; }

engine::GameObject* AssetOperation::Instance() const {
    const InstanceRef* ref = Result<InstanceRef>();
    return ref != nullptr ? ref->object.Get() : nullptr;
}

void AssetOperation::SucceedWithInstance(engine::GameObject* instance) {
    if (instance == nullptr) {
        Fail("The instantiation of \"" + address_ + "\" made no object");
        return;
    }
    Succeed(std::make_shared<InstanceRef>(InstanceRef{engine::WeakRef<engine::GameObject>(instance)}));
}

void AssetOperation::Fail(std::string error) {
    if (done_) return;
    // failed() takes a non-empty error as the sign of failure, so an empty text is replaced;
    // otherwise a failed load would look like one that had nothing to load.
    if (error.empty()) error = "The load of \"" + address_ + "\" failed";
    Finish(std::move(error));
}

void AssetOperation::Finish(std::string error) {
    done_ = true;
    error_ = std::move(error);
    progress_ = 1.0f;
    Completed.Invoke(*this);
    Completed.Clear();
}

void AssetOperation::WaitForCompletion() {
    if (done_ || disposed_) return;
    if (store_ != nullptr) store_->CompleteNow(*this);
}

AssetOperationHandle AssetOperationHandle::Acquire(std::shared_ptr<AssetOperation> operation) {
    AssetOperationHandle handle;
    if (operation && !operation->disposed_) {
        ++operation->references_;
        handle.operation_ = std::move(operation);
    }
    return handle;
}

const std::string& AssetOperationHandle::Error() const {
    static const std::string invalid = "invalid handle";
    return operation_ ? operation_->error() : invalid;
}

AssetOperationHandle AssetOperationHandle::AcquireAgain() const {
    return IsValid() ? Acquire(operation_) : AssetOperationHandle();
}

void AssetOperationHandle::Release() {
    if (!IsValid()) {
        operation_.reset();
        return;
    }
    // The local pointer keeps the operation alive while the store drops its own.
    std::shared_ptr<AssetOperation> operation = std::move(operation_);
    operation_.reset();
    if (--operation->references_ > 0) return;
    operation->disposed_ = true;
    IContentStore* store = operation->store_;
    operation->store_ = nullptr;
    operation->Completed.Clear();  // nobody holds it any more
    if (store != nullptr) store->OnReleased(*operation);
    operation->result_.reset();
}

engine::Subscription AssetOperationHandle::OnCompleted(std::function<void(AssetOperationHandle)> callback) const {
    if (!operation_) return {};
    if (operation_->isDone()) {
        callback(*this);
        return {};
    }
    // The stored callback holds a copy of this handle, and so the very operation that stores it;
    // clearing Completed in Finish or Release breaks that cycle.
    AssetOperationHandle copy = *this;
    return operation_->Completed.Subscribe([copy, callback = std::move(callback)](AssetOperation&) { callback(copy); });
}

}  // namespace brenmoor

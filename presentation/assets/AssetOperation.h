#pragma once
// One shared load of an address and the handles that hold it. A load is shared by
// everyone who asks for the same address and type; each acquisition is released once
// (AssetOperationHandle::Release), and the content store forgets the load when the last
// one is released. Handles are plain values: copying one does not acquire again, so a
// copy must not be released by a holder that does not own it.
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "presentation/assets/AssetTypes.h"

namespace brenmoor {

class IContentStore;

// A unique address per type, usable with incomplete types (unlike typeid).
template <typename T>
const void* AssetResultTag() {
    static const char tag = 0;
    return &tag;
}

class AssetOperation {
public:
    AssetOperation(std::string address, AssetType type) : address_(std::move(address)), type_(type) {}
    AssetOperation(const AssetOperation&) = delete;
    AssetOperation& operator=(const AssetOperation&) = delete;

    const std::string& address() const { return address_; }
    AssetType type() const { return type_; }
    bool isDone() const { return done_; }
    // Done without a result (missing, unreadable, refused).
    bool failed() const { return done_ && !error_.empty(); }
    const std::string& error() const { return error_; }
    float progress() const;
    int referenceCount() const { return references_; }
    // Released by every holder: the store has forgotten it and its result is dropped.
    bool isDisposed() const { return disposed_; }

    // The result as a T, when done, successful and of that type; else null.
    template <typename T>
    T* Result() const {
        if (!result_ || resultType_ != AssetResultTag<T>()) return nullptr;
        return static_cast<T*>(result_.get());
    }
    bool HasResult() const { return result_ != nullptr; }
    // The new object of an instantiation (null when it failed or has been destroyed since).
    engine::GameObject* Instance() const;

    // Raised once, on the main thread, when the load completes (successfully or not).
    engine::Event<AssetOperation&> Completed;

    // For content stores: finish with a result or an error (once; later calls do nothing).
    template <typename T>
    void Succeed(std::shared_ptr<T> result) {
        if (done_) return;
        result_ = std::static_pointer_cast<void>(std::move(result));
        resultType_ = AssetResultTag<T>();
        Finish({});
    }
    void SucceedWithInstance(engine::GameObject* instance);
    void Fail(std::string error);
    // Done with nothing to load (a reference that names nothing): no result, no failure.
    void CompleteEmpty() {
        if (!done_) Finish({});
    }
    void SetProgress(float value) { progress_ = value; }
    // Blocks until done: asks the store that started it to finish it now.
    void WaitForCompletion();
    // The store told when the last acquisition is released (set by the store that made it).
    void SetStore(IContentStore* store) { store_ = store; }

private:
    friend class AssetOperationHandle;
    void Finish(std::string error);

    std::string address_;
    AssetType type_;
    bool done_ = false;
    bool disposed_ = false;
    std::string error_;
    float progress_ = 0.0f;
    std::shared_ptr<void> result_;
    const void* resultType_ = nullptr;
    int references_ = 0;
    IContentStore* store_ = nullptr;
};

// One acquisition of a shared load (or a copy of one). An empty handle is not valid.
class AssetOperationHandle {
public:
    AssetOperationHandle() = default;
    // Acquires the operation once (content stores call this).
    static AssetOperationHandle Acquire(std::shared_ptr<AssetOperation> operation);

    // Holds a load that has not been released by every holder.
    bool IsValid() const { return operation_ != nullptr && !operation_->isDisposed(); }
    bool IsDone() const { return operation_ != nullptr && operation_->isDone(); }
    bool Failed() const { return operation_ != nullptr && operation_->failed(); }
    float PercentComplete() const { return IsValid() ? operation_->progress() : 0.0f; }
    std::string DebugName() const { return operation_ ? operation_->address() : std::string(); }
    const std::string& Error() const;
    template <typename T>
    T* Result() const {
        return IsValid() ? operation_->Result<T>() : nullptr;
    }
    engine::GameObject* Instance() const { return IsValid() ? operation_->Instance() : nullptr; }
    const std::shared_ptr<AssetOperation>& Operation() const { return operation_; }

    // Another acquisition of the same load, to be released on its own.
    AssetOperationHandle AcquireAgain() const;
    // Releases one acquisition of the load; a handle that is not valid does nothing.
    // After this, this handle (not its copies) is empty.
    void Release();
    void WaitForCompletion() const {
        if (operation_) operation_->WaitForCompletion();
    }
    // Calls back at completion (at once when already done); the subscription stops it.
    [[nodiscard]] engine::Subscription OnCompleted(std::function<void(AssetOperationHandle)> callback) const;

    bool operator==(const AssetOperationHandle& other) const { return operation_ == other.operation_; }

private:
    std::shared_ptr<AssetOperation> operation_;
};

}  // namespace brenmoor

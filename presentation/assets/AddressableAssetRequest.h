#pragma once
// The requests the asset manager hands out: one over a content handle, completed when the
// handle completes. A cancelled request raises nothing; cancelling neither stops the load
// nor releases the handle, which stays the caller's to release.
#include <memory>

#include <type_traits>

#include "presentation/assets/IAssetRequest.h"

namespace brenmoor {

class AddressableAssetRequest : public virtual IAssetRequest {
public:
    // Subscribes to the handle's completion (at once when it is already done).
    static std::shared_ptr<AddressableAssetRequest> Create(AssetOperationHandle handle);

    const AssetOperationHandle& handle() const override { return asyncOperationHandle; }
    float progress() const override { return asyncOperationHandle.PercentComplete(); }
    bool isDone() const override { return asyncOperationHandle.IsDone(); }
    void Release() override;

    AssetOperationHandle asyncOperationHandle;

protected:
    explicit AddressableAssetRequest(AssetOperationHandle handle) : asyncOperationHandle(std::move(handle)) {}
    // Hooks completion; the callback holds the request weakly.
    void Hook(const std::shared_ptr<AddressableAssetRequest>& self);
    virtual void OnHandleCompleted();

private:
    engine::Subscription completion_;
};

template <typename T>
class AddressableAssetRequestT final : public AddressableAssetRequest, public IAssetRequestT<T> {
public:
    static std::shared_ptr<AddressableAssetRequestT<T>> Create(AssetOperationHandle handle) {
        std::shared_ptr<AddressableAssetRequestT<T>> request(new AddressableAssetRequestT<T>(std::move(handle)));
        request->Hook(request);
        return request;
    }
    using AddressableAssetRequest::handle;
    using AddressableAssetRequest::isDone;
    using AddressableAssetRequest::progress;
    using AddressableAssetRequest::Release;
    using IAssetRequestT<T>::Completed;

    T* asset() const override {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return asyncOperationHandle.Instance();
        } else {
            return asyncOperationHandle.template Result<T>();
        }
    }

private:
    explicit AddressableAssetRequestT(AssetOperationHandle handle) : AddressableAssetRequest(std::move(handle)) {}
    void OnHandleCompleted() override {
        AddressableAssetRequest::OnHandleCompleted();
        if (!this->isCancelled()) IAssetRequestT<T>::Completed.Invoke(this);
    }
};

}  // namespace brenmoor

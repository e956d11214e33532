/*
 * Ties a request to its content handle: the handle's completion is passed on to the request's
 * listeners unless the request was cancelled.
 */
#include "presentation/assets/AddressableAssetRequest.h"

namespace brenmoor {

std::shared_ptr<AddressableAssetRequest> AddressableAssetRequest::Create(AssetOperationHandle handle) {
    std::shared_ptr<AddressableAssetRequest> request(new AddressableAssetRequest(std::move(handle)));
    // Hooking waits until a shared_ptr owns the request, since the callback needs a weak pointer
    // to it.
    request->Hook(request);
    return request;
}

void AddressableAssetRequest::Hook(const std::shared_ptr<AddressableAssetRequest>& self) {
    std::weak_ptr<AddressableAssetRequest> weak = self;
    completion_ = asyncOperationHandle.OnCompleted([weak](AssetOperationHandle) {
        if (auto request = weak.lock()) request->OnHandleCompleted();
    });
}

void AddressableAssetRequest::OnHandleCompleted() {
    if (!isCancelled()) IAssetRequest::Completed.Invoke(this);
}

void AddressableAssetRequest::Release() {
    // Before the handle is done this does nothing, so a caller must call again after completion.
    if (asyncOperationHandle.IsDone() && asyncOperationHandle.IsValid()) asyncOperationHandle.Release();
}

}  // namespace brenmoor

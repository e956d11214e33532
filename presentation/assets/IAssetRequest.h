#pragma once
// The request of an asynchronous load: completion event, progress, the loaded handle.
#include <memory>

#include "engine/Event.h"
#include "presentation/assets/AssetOperation.h"

namespace brenmoor {

// A running asynchronous load.
class IAssetRequest {
public:
    virtual ~IAssetRequest() = default;
    // Raised once on the main thread when the load finishes, unless cancelled.
    engine::Event<IAssetRequest*> Completed;
    // The loaded object's handle (not valid for scene loads); its result is none before
    // completion and on failure.
    virtual const AssetOperationHandle& handle() const = 0;
    virtual float progress() const = 0;
    virtual bool isDone() const = 0;
    bool isCancelled() const { return cancelled_; }
    // Also a wait object: a routine waits while this is true.
    bool keepWaiting() const { return !isDone(); }
    // Releases the handle when the load is done and the handle valid; otherwise nothing.
    virtual void Release() = 0;
    // The load goes on and its handle is kept, but Completed is no longer raised.
    void Cancel() { cancelled_ = true; }

protected:
    bool cancelled_ = false;
};

// A request whose asset is a T.
template <typename T>
class IAssetRequestT : public virtual IAssetRequest {
public:
    // Raised after the untyped Completed, unless cancelled.
    engine::Event<IAssetRequestT<T>*> Completed;
    // The loaded T; none before completion, on failure and when the result is not a T.
    virtual T* asset() const = 0;
};

}  // namespace brenmoor

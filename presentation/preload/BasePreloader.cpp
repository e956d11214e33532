#include "presentation/preload/BasePreloader.h"

#include <algorithm>

#include "engine/Log.h"

namespace brenmoor {

BasePreloader::~BasePreloader() {
    // Owners destroy before dropping; a load still running then is released now, so that
    // nothing stays loaded for a preloader that is gone.
    completions_.clear();
    ReleaseHandles();
}

bool BasePreloader::IsLoadedCore() const {
    if (!initialized) return false;
    for (const AssetOperationHandle& handle : operations()) {
        if (!handle.IsValid() || !handle.IsDone()) return false;
    }
    return true;
}

bool BasePreloader::AllDone() const {
    return std::all_of(owned_.begin(), owned_.end(), [](const AssetOperationHandle& handle) {
        return handle.Operation() == nullptr || handle.Operation()->isDone();
    });
}

void BasePreloader::Listen(const AssetOperationHandle& handle) {
    const AssetOperation* operation = handle.Operation().get();
    if (operation == nullptr || handle.IsDone()) return;
    if (std::find(listened_.begin(), listened_.end(), operation) != listened_.end()) return;
    listened_.push_back(operation);
    completions_.push_back(handle.OnCompleted([this](AssetOperationHandle done) { OnOperationCompleted(done); }));
}

void BasePreloader::Initialize() {
    for (const AssetOperationHandle& handle : operations()) {
        if (!handle.IsValid()) continue;
        if (handle.IsDone()) {
            if (handle.Failed()) OnOperationCompleted(handle);
        } else {
            Listen(handle);
        }
    }
    initialized = true;
    TrySetReady();
}

void BasePreloader::OnOperationCompleted(const AssetOperationHandle& handle) {
    if (handle.Failed()) {
        hasError_ = true;
        engine::Log::Error("[Preloader] The load of \"" + handle.DebugName() + "\" failed: " + handle.Error());
    }
    if (isDestroyed) {
        // Released once every handle it started has completed. This rests on its own handles
        // only: a part destroyed with it may have released its handles already, and would
        // otherwise keep the whole from ever counting as loaded (and releasing). The same
        // covers a skin loader stopped before Initialize.
        if (AllDone()) ReleaseHandles();
        return;
    }
    if (initialized) TrySetReady();
}

void BasePreloader::TrySetReady() {
    if (isDestroyed) {
        Destroy();
        return;
    }
    if (!isLoaded()) return;
    if (!ready) Ready();
}

void BasePreloader::Ready() {
    ready = true;
    ReadyEvent.Invoke(this);
}

void BasePreloader::Destroy() {
    isDestroyed = true;
    if (AllDone()) {
        ReleaseHandles();
        return;
    }
    // Released when the last of them completes; listen to every one still running (Initialize
    // may not have run yet).
    for (const AssetOperationHandle& handle : owned_) Listen(handle);
}

void BasePreloader::ReleaseHandles() {
    for (AssetOperationHandle& handle : owned_) {
        if (handle.IsValid()) handle.Release();
    }
    owned_.clear();
}

}  // namespace brenmoor

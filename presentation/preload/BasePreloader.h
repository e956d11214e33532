#pragma once
// The common base of the match preloaders: the load handles a preloader owns, a flag that
// turns true once all of them have completed, a ready event, and a destroy step that
// releases the handles exactly once (when they have all completed). Every concrete
// preloader starts its loads in its constructor and ends it with Initialize.
//
// A failed load completes like a successful one (its accessor answers none), but is
// recorded: hasError() tells, and the address is logged.
#include <string>
#include <vector>

#include "data/descriptions/MatchObjectInterfaces.h"
#include "engine/Event.h"
#include "presentation/assets/AssetOperation.h"
#include "presentation/assets/IContentStore.h"

namespace brenmoor {

class BasePreloader : public IPreloader {
public:
    BasePreloader() = default;
    BasePreloader(const BasePreloader&) = delete;
    BasePreloader& operator=(const BasePreloader&) = delete;
    // A preloader dropped before its handles completed releases them now.
    ~BasePreloader() override;

    // Raised once, when the preloader becomes ready.
    engine::Event<BasePreloader*> ReadyEvent;
    bool initialized = false;
    bool ready = false;
    bool isDestroyed = false;

    // Slots 1 and 2 (composite preloaders override IsLoadedCore / IsReadyCore).
    bool isLoaded() const { return IsLoadedCore(); }
    bool isReady() const { return IsReadyCore(); }
    // Slot 3: the handles this preloader owns and started, in its fixed order.
    virtual std::vector<AssetOperationHandle> operations() const = 0;
    // Slot 4: sets `ready` and raises ReadyEvent.
    virtual void Ready();
    // Slot 5: marks the preloader destroyed and releases its handles once they have all
    // completed. Later calls do nothing more.
    virtual void Destroy();

    // Some load of this preloader (or of a part it owns) failed.
    virtual bool hasError() const { return hasError_; }

protected:
    virtual bool IsLoadedCore() const;
    virtual bool IsReadyCore() const { return ready; }
    // Subscribes to every valid handle, marks the preloader initialised, and becomes ready
    // at once when all are done.
    void Initialize();
    void TrySetReady();
    // Loads a description's reference (an empty one gives an empty handle); the handle is
    // this preloader's to release.
    AssetOperationHandle LoadReference(const std::string& reference, AssetType type) {
        AssetOperationHandle handle = AssetReferenceLoader::LoadReferenceAsync(reference, type);
        if (handle.IsValid()) owned_.push_back(handle);
        return handle;
    }
    // Room for that many more handles, for a preloader that knows how many it starts.
    void ReserveHandles(std::size_t count) { owned_.reserve(owned_.size() + count); }
    // The result of a handle; none until done and on failure.
    template <typename T>
    static T* ResultOf(const AssetOperationHandle& handle) {
        return handle.IsDone() ? handle.Result<T>() : nullptr;
    }

private:
    void OnOperationCompleted(const AssetOperationHandle& handle);
    void Listen(const AssetOperationHandle& handle);
    // Releases every held handle (each handle is emptied by its release, so once only).
    void ReleaseHandles();
    bool AllDone() const;

    // Every handle this preloader started, released together once.
    std::vector<AssetOperationHandle> owned_;
    std::vector<engine::Subscription> completions_;
    std::vector<const AssetOperation*> listened_;
    bool hasError_ = false;
};

}  // namespace brenmoor

#pragma once
// The platform under the asset manager and the preloaders: loads by address that complete
// on a later frame (or at once when waited for), shared and counted per address and type,
// and instantiations of object templates. ContentStore is the game's; tests put their own
// in place with SetCurrent.
#include <memory>
#include <string>
#include <string_view>

#include "presentation/assets/AssetOperation.h"

namespace brenmoor {

namespace engine {
class Transform;
}

class IContentStore {
public:
    virtual ~IContentStore() = default;

    // A new acquisition of the load of `address` as `type`: the running or finished load of
    // the same address and type when there is one, else a new load.
    virtual AssetOperationHandle LoadAssetAsync(std::string_view address, AssetType type) = 0;
    // A new instance of the object template at `address` under `parent`, on a later frame.
    // The handle is the caller's; releasing it does not destroy the instance.
    virtual AssetOperationHandle InstantiateAsync(std::string_view address, engine::Transform* parent) = 0;

    // Called by the operation when its last acquisition is released.
    virtual void OnReleased(AssetOperation& operation) = 0;
    // Completes a pending operation now (blocking loads).
    virtual void CompleteNow(AssetOperation& operation) = 0;

    // The store of this run: the one set, else the game's own store over the engine.
    static IContentStore& Current();
    // Replaces the store (tests); null restores the game's own.
    static void SetCurrent(IContentStore* store);
};

// Loading a description's asset reference (an address such as "Prefabs/Pellets/Pellet"):
// the shared, counted load through the current store. An empty reference names nothing: it
// gives a handle of its own that is done at once, with no result and no failure.
class AssetReferenceLoader {
public:
    static AssetOperationHandle LoadReferenceAsync(std::string_view reference, AssetType type);
    // Whether the reference names anything (its runtime key is valid).
    static bool RuntimeKeyIsValid(std::string_view reference) { return !reference.empty(); }
};

}  // namespace brenmoor

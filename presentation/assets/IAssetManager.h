#pragma once
// Loading by address: the asset manager's face, and the handle of one asynchronous load.
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Scene.h"

namespace brenmoor {

class IAssetRequest {
public:
    virtual ~IAssetRequest() = default;
    // Raised once on the main thread when the load finishes, unless cancelled.
    engine::Event<IAssetRequest*> Completed;
    virtual float progress() const = 0;
    virtual bool isDone() const = 0;
    bool isCancelled() const { return cancelled_; }
    // The load goes on, but Completed is no longer raised.
    void Cancel() { cancelled_ = true; }

protected:
    bool cancelled_ = false;
};

class IAssetManager {
public:
    virtual ~IAssetManager() = default;
    virtual std::shared_ptr<IAssetRequest> LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode) = 0;
};

}  // namespace brenmoor

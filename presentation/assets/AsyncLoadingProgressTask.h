#pragma once
// A loading-bar task that follows an asset request and completes with it.
#include <memory>

#include "core/app/LoadingProgress.h"
#include "engine/Event.h"

namespace brenmoor {

class IAssetRequest;

// Follows an asset request; completes with it.
class AsyncLoadingProgressTask final : public LoadingProgressTask {
public:
    AsyncLoadingProgressTask(std::shared_ptr<IAssetRequest> request, float totalProgress, float minProgressRate);
    float GetProgress() override;
    const std::shared_ptr<IAssetRequest> assetRequest;

private:
    engine::Subscription completed_;
};

}  // namespace brenmoor

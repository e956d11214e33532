/*
 * Completes a loading-bar task when its asset request completes, and reads the bar's progress from
 * that request.
 */
#include "presentation/assets/AsyncLoadingProgressTask.h"

#include "presentation/assets/IAssetManager.h"

namespace brenmoor {

AsyncLoadingProgressTask::AsyncLoadingProgressTask(std::shared_ptr<IAssetRequest> request, float total, float rate)
    : LoadingProgressTask(total, rate), assetRequest(std::move(request)) {
    // Without a request nothing is subscribed here, and the progress stays 0.
    if (assetRequest) completed_ = assetRequest->Completed.Subscribe([this](IAssetRequest*) { OnCompleted(); });
}

float AsyncLoadingProgressTask::GetProgress() { return assetRequest ? assetRequest->progress() : 0.0f; }

}  // namespace brenmoor

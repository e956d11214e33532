#include "services/review/AppReview.h"

namespace brenmoor {

DeviceAppReview& DeviceAppReview::Instance() {
    static DeviceAppReview review;
    return review;
}

void DeviceAppReview::ShowRating() {
    ++requests_;
    ReviewCompleted.Invoke(shown_);
}

PlayReviewService& PlayReviewService::Shared() {
    static PlayReviewService service;
    return service;
}

void PlayReviewService::RequestReviewFlow(RequestCompletion completion) {
    ++requestCount;
    const PlayReviewErrorCode error = requestError;
    auto info = error == PlayReviewErrorCode::NoError ? std::make_shared<const PlayReviewInfo>() : nullptr;
    if (completion) completion(error, std::move(info));
}

bool PlayReviewService::LaunchReviewFlow(const std::shared_ptr<const PlayReviewInfo>& info, LaunchCompletion completion) {
    if (info == nullptr || !launchAvailable) return false;
    ++launchCount;
    if (completion) completion(launchError);
    return true;
}

AndroidAppReview::AndroidAppReview(PlayReviewService* reviewManager) : reviewManager_(reviewManager) {}

void AndroidAppReview::ShowRating() {
    if (reviewManager_ == nullptr) {
        ReviewCompleted.Invoke(false);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    reviewManager_->RequestReviewFlow(
        [this, alive](PlayReviewErrorCode error, std::shared_ptr<const PlayReviewInfo> info) {
            if (alive.expired()) return;
            if (error != PlayReviewErrorCode::NoError || info == nullptr) {
                ReviewCompleted.Invoke(false);
                return;
            }
            const bool launched = reviewManager_->LaunchReviewFlow(info, [this, alive](PlayReviewErrorCode launchError) {
                if (alive.expired()) return;
                ReviewCompleted.Invoke(launchError == PlayReviewErrorCode::NoError);
            });
            if (!launched) ReviewCompleted.Invoke(false);
        });
}

AppReviewManager::AppReviewManager() { Init(nullptr); }

AppReviewManager::AppReviewManager(IAppReview* appReview) { Init(appReview); }

void AppReviewManager::Init(IAppReview* given) {
    if (given != nullptr) {
        appReview_ = given;
        return;
    }
    owned_ = GetAppReview();
    appReview_ = owned_.get();
}

std::unique_ptr<IAppReview> AppReviewManager::GetAppReview() { return std::make_unique<AndroidAppReview>(); }

}  // namespace brenmoor

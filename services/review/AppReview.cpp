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

AppReviewManager::AppReviewManager(IAppReview* appReview)
    : appReview_(appReview != nullptr ? appReview : &DeviceAppReview::Instance()) {}

}  // namespace brenmoor

// The Android review flow over the store's review service: a flow is launched only after a
// request without error, and only a launch without error reports the flow as shown.
#include <gtest/gtest.h>

#include <vector>

#include "services/review/AppReview.h"

namespace brenmoor {
namespace app_review_test {
namespace {

// The first three settings prepare the service, and the last two say how many launches it should
// count and what the listener should hear.
struct Case {
    const char* name;
    PlayReviewErrorCode requestError;
    bool launchAvailable;
    PlayReviewErrorCode launchError;
    std::size_t launches;
    bool shown;
};

TEST(AndroidAppReview, ReportsWhetherTheFlowRanWithoutError) {
    // In the first two rows launchError is NoError, so the answer false can come only from the
    // failed request or the launch that can't be made. The third row does launch, so its count is
    // 1 although the answer is still false.
    const Case cases[] = {
        {"request fails", PlayReviewErrorCode::PlayStoreNotFound, true, PlayReviewErrorCode::NoError, 0, false},
        {"launch cannot be made", PlayReviewErrorCode::NoError, false, PlayReviewErrorCode::NoError, 0, false},
        {"launch fails", PlayReviewErrorCode::NoError, true, PlayReviewErrorCode::ErrorUnknown, 1, false},
        {"success", PlayReviewErrorCode::NoError, true, PlayReviewErrorCode::NoError, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each row starts the request and launch counts afresh.
        PlayReviewService service;
        service.requestError = c.requestError;
        service.launchAvailable = c.launchAvailable;
        service.launchError = c.launchError;
        AndroidAppReview review(&service);
        std::vector<bool> answers;
        // Answers are collected in a list and not in one flag, so a missing or a second answer
        // fails the comparison as well as a wrong one.
        engine::Subscription listening = review.ReviewCompleted.Subscribe([&](bool shown) { answers.push_back(shown); });
        review.ShowRating();
        EXPECT_EQ(service.requestCount, 1u);
        EXPECT_EQ(service.launchCount, c.launches);
        EXPECT_EQ(answers, std::vector<bool>{c.shown});
    }
}

TEST(AppReviewManager, MakesTheAndroidFlowWhenNoneIsGiven) {
    PlayReviewService& service = PlayReviewService::Shared();
    // The shared service outlives this test, so it is reset here to count from a known state and
    // again at the end to leave nothing for other tests.
    service.Reset();
    AppReviewManager manager;
    EXPECT_NE(dynamic_cast<AndroidAppReview*>(&manager.appReview()), nullptr);
    bool shown = false;
    engine::Subscription listening = manager.appReview().ReviewCompleted.Subscribe([&](bool s) { shown = s; });
    manager.appReview().ShowRating();
    EXPECT_TRUE(shown);
    EXPECT_EQ(service.launchCount, 1u);
    service.Reset();
}

}  // namespace
}  // namespace app_review_test
}  // namespace brenmoor

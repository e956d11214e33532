#pragma once
// The in-app review request: AppReviewManager holds the platform's review flow (IAppReview),
// which shows the platform's own review sheet and reports whether the flow ran. On Android the
// flow is AndroidAppReview over the store's in-app review service (request a flow, then launch
// it); this build's service layer records what it is asked and answers as it is told.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/Event.h"

namespace brenmoor {

class IAppReview {
public:
    virtual ~IAppReview() = default;
    // True: the review flow was shown and finished without error.
    engine::Event<bool> ReviewCompleted;
    // Starts the flow; the result comes through ReviewCompleted, on the main thread.
    virtual void ShowRating() = 0;
};

// Our platform's review flow: it records the requests and answers at once.
class DeviceAppReview final : public IAppReview {
public:
    // The process's review flow.
    static DeviceAppReview& Instance();

    void ShowRating() override;
    // What the next requests answer.
    void SetShown(bool shown) { shown_ = shown; }
    std::size_t requestCount() const { return requests_; }
    void Clear() {
        requests_ = 0;
        shown_ = true;
    }

private:
    std::size_t requests_ = 0;
    bool shown_ = true;
};

// What a review-flow request yields; only the store's service makes one.
struct PlayReviewInfo {};

enum class PlayReviewErrorCode { NoError, PlayStoreNotFound, NoReviewInfo, ErrorUnknown };

// The store's in-app review service, as our platform layer: it records the requests and
// launches and answers each at once with the outcome it was told (no error by default).
class PlayReviewService {
public:
    using RequestCompletion = std::function<void(PlayReviewErrorCode, std::shared_ptr<const PlayReviewInfo>)>;
    using LaunchCompletion = std::function<void(PlayReviewErrorCode)>;

    // The process's service.
    static PlayReviewService& Shared();

    void RequestReviewFlow(RequestCompletion completion);
    // False when the launch operation cannot be made (no review info, or the service refuses);
    // the completion then never runs.
    bool LaunchReviewFlow(const std::shared_ptr<const PlayReviewInfo>& info, LaunchCompletion completion);

    // What the next requests and launches answer.
    PlayReviewErrorCode requestError = PlayReviewErrorCode::NoError;
    PlayReviewErrorCode launchError = PlayReviewErrorCode::NoError;
    bool launchAvailable = true;
    std::size_t requestCount = 0;
    std::size_t launchCount = 0;
    void Reset() { *this = PlayReviewService(); }
};

// The Android review flow: request a flow, then launch it; ReviewCompleted tells whether the
// launch ended without error. Whether the player wrote a review is not known.
class AndroidAppReview final : public IAppReview {
public:
    explicit AndroidAppReview(PlayReviewService* reviewManager = &PlayReviewService::Shared());
    ~AndroidAppReview() override { *alive_ = false; }
    void ShowRating() override;

private:
    PlayReviewService* reviewManager_;
    // The service may answer after this flow is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AppReviewManager {
public:
    // The platform's flow (made by GetAppReview).
    AppReviewManager();
    // The given flow (not owned), or the platform's when none is given.
    explicit AppReviewManager(IAppReview* appReview);
    virtual ~AppReviewManager() = default;

    IAppReview& appReview() const { return *appReview_; }

protected:
    // The platform's review flow: the Android one in this system.
    virtual std::unique_ptr<IAppReview> GetAppReview();

private:
    void Init(IAppReview* given);
    std::unique_ptr<IAppReview> owned_;
    IAppReview* appReview_ = nullptr;
};

}  // namespace brenmoor

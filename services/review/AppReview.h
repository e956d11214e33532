#pragma once
// The in-app review request: AppReviewManager holds the platform's review flow (IAppReview),
// which shows the platform's own review sheet and reports whether the flow ran. This build's
// platform layer records each request and answers as it is told (shown by default); the phone
// platforms put their review services behind the same interface.
#include <cstddef>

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

class AppReviewManager {
public:
    // The given flow (not owned), or the platform's when none is given.
    explicit AppReviewManager(IAppReview* appReview = nullptr);

    IAppReview& appReview() const { return *appReview_; }

private:
    IAppReview* appReview_;
};

}  // namespace brenmoor

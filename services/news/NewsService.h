#pragma once
// Placeholder of the news download: there is no content host to ask yet, so a load
// finishes (empty) one frame after it starts.
#include "core/app/LoadingProgress.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

class NewsService {
public:
    static NewsService& instance();

    engine::Event<> LoadCompletedEvent;

    // Cancels a running load and starts loading the news.
    void Start();
    // Stops the load.
    void TryCancel();
    bool isLoading() const { return static_cast<bool>(routine_) && routine_.IsRunning(); }
    float progress() const { return progress_; }

private:
    engine::Routine Load();
    engine::RoutineHandle routine_;
    float progress_ = 0.0f;
};

// A loading-bar task that follows the news download.
class NewsLoadingProgressTask final : public LoadingProgressTask {
public:
    NewsLoadingProgressTask(NewsService* newsService, float totalProgress, float minProgressRate);
    float GetProgress() override { return newsService_ ? newsService_->progress() : 0.0f; }

private:
    NewsService* newsService_;
    engine::Subscription completed_;
};

}  // namespace brenmoor

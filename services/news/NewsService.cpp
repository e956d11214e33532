#include "services/news/NewsService.h"

#include "core/app/CoroutineManager.h"

namespace brenmoor {

NewsService& NewsService::instance() {
    static NewsService service;
    return service;
}

void NewsService::Start() {
    TryCancel();
    progress_ = 0.0f;
    routine_ = CoroutineManager::StartCoroutine(Load());
}

void NewsService::TryCancel() { CoroutineManager::StopCoroutineAndSetToNull(routine_); }

engine::Routine NewsService::Load() {
    co_await engine::NextFrame{};
    progress_ = 1.0f;
    LoadCompletedEvent.Invoke();
}

NewsLoadingProgressTask::NewsLoadingProgressTask(NewsService* newsService, float total, float rate)
    : LoadingProgressTask(total, rate), newsService_(newsService) {
    if (newsService_) completed_ = newsService_->LoadCompletedEvent.Subscribe([this] { OnCompleted(); });
}

}  // namespace brenmoor

#include "core/app/LoadingProgress.h"

#include <algorithm>

#include "engine/Time.h"

namespace brenmoor {

LoadingProgressTask::LoadingProgressTask(float total, float rate)
    : totalProgress(total), minProgressRate(rate), startTime(engine::Time::time()) {}

float LoadingProgressTask::GetMinProgress() const {
    return std::min(1.0f, minProgressRate * (engine::Time::time() - startTime));
}

void LoadingProgress::AddTask(std::shared_ptr<LoadingProgressTask> task) {
    if (!task) return;
    engine::Subscription completed =
        task->CompletedEvent.Subscribe([this](LoadingProgressTask* t) { OnTaskCompleted(t); });
    tasks.push_back(Entry{std::move(task), std::move(completed)});
}

void LoadingProgress::SetMinBaseProgress(float value) {
    finished_.clear();
    baseProgress = std::max(baseProgress, value);
    for (Entry& entry : tasks) {
        entry.completed.Unsubscribe();
        finished_.push_back(std::move(entry.task));
    }
    tasks.clear();
}

float LoadingProgress::GetProgress() const {
    float progress = baseProgress;
    for (const Entry& entry : tasks)
        progress += std::max(entry.task->GetMinProgress(), entry.task->GetProgress()) * entry.task->totalProgress;
    return progress;
}

void LoadingProgress::OnTaskCompleted(LoadingProgressTask* task) {
    auto it = std::find_if(tasks.begin(), tasks.end(), [&](const Entry& e) { return e.task.get() == task; });
    if (it == tasks.end()) return;
    it->completed.Unsubscribe();
    baseProgress = std::min(1.0f, baseProgress + task->totalProgress);
    finished_.push_back(std::move(it->task));
    tasks.erase(it);
}

}  // namespace brenmoor

#pragma once
// The weighted loading bar of the start-up: a base already earned plus running tasks,
// each covering a share of the bar and shown at least at its minimum rate.
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace brenmoor {

class LoadingProgressTask {
public:
    LoadingProgressTask(float totalProgress, float minProgressRate);
    virtual ~LoadingProgressTask() = default;

    engine::Event<LoadingProgressTask*> CompletedEvent;
    const float totalProgress;
    const float minProgressRate;
    const float startTime;

    // The task's own progress, 0..1.
    virtual float GetProgress() { return 0.0f; }
    // min(1, minProgressRate × seconds since the task was made).
    float GetMinProgress() const;
    void OnCompleted() { CompletedEvent.Invoke(this); }
};

// Moved only by its time-based minimum; never completes by itself.
class LinearLoadingProgressTask final : public LoadingProgressTask {
public:
    using LoadingProgressTask::LoadingProgressTask;
};

class LoadingProgress {
public:
    LoadingProgress() = default;
    LoadingProgress(const LoadingProgress&) = delete;
    LoadingProgress& operator=(const LoadingProgress&) = delete;

    float baseProgress = 0.0f;

    void AddTask(std::shared_ptr<LoadingProgressTask> task);
    // Raises the base to at least value and drops every pending task.
    void SetMinBaseProgress(float value);
    float GetProgress() const;
    size_t TaskCount() const { return tasks.size(); }

private:
    // The subscription goes with the entry: a task dropped from the list is no longer heard.
    struct Entry {
        std::shared_ptr<LoadingProgressTask> task;
        engine::Subscription completed;
    };
    void OnTaskCompleted(LoadingProgressTask* task);

    std::vector<Entry> tasks;
    // Completed tasks stay alive until the next change, so that a task may complete
    // from inside its own event.
    std::vector<std::shared_ptr<LoadingProgressTask>> finished_;
};

}  // namespace brenmoor

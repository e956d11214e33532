#include "presentation/preload/SnakeSkinLoadQueue.h"

#include "core/app/CoroutineManager.h"
#include "core/app/InstantYieldCoroutine.h"
#include "presentation/preload/SnakeSkinLoader.h"

namespace brenmoor {

SnakeSkinLoadQueue::SnakeSkinLoadQueue(StopwatchFactory stopwatches) : stopwatches_(std::move(stopwatches)) {
    if (!stopwatches_) stopwatches_ = [] { return std::make_unique<SystemStopwatch>(); };
}

SnakeSkinLoadQueue::~SnakeSkinLoadQueue() {
    *alive_ = false;
    Destroy();
}

void SnakeSkinLoadQueue::Enqueue(std::shared_ptr<SnakeSkinLoader> snakeSkinLoader) {
    queue.push_back(std::move(snakeSkinLoader));
    if (running_) return;
    running_ = true;
    coroutine = CoroutineManager::StartCoroutine(
        InstantYieldCoroutine::Run(std::make_shared<InstantYieldCoroutine>(LoadRoutine())));
    if (!coroutine) running_ = false;  // no routine host (shutting down)
}

YieldIterator SnakeSkinLoadQueue::LoadRoutine() {
    std::weak_ptr<bool> alive = alive_;
    co_yield nullptr;
    std::unique_ptr<IStopwatch> stopwatch = stopwatches_();
    while (!alive.expired() && !queue.empty()) {
        std::shared_ptr<SnakeSkinLoader> loader = std::move(queue.front());
        queue.pop_front();
        if (!loader || loader->isDestroyed) continue;
        // The budget is fixed for this loader when its load starts.
        const float budget = maxLoadingTimePerFrame;
        co_yield loader->Load(*stopwatch, budget);
        co_yield engine::WaitUntil{[loader] { return loader->isReady() || loader->isDestroyed; }};
    }
    if (alive.expired()) co_return;
    running_ = false;
    coroutine = engine::RoutineHandle();
}

void SnakeSkinLoadQueue::Destroy() {
    CoroutineManager::StopCoroutineAndSetToNull(coroutine);
    running_ = false;
}

}  // namespace brenmoor

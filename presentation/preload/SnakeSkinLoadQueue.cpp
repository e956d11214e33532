#include "presentation/preload/SnakeSkinLoadQueue.h"

#include "core/app/CoroutineManager.h"
#include "core/app/InstantYieldCoroutine.h"
#include "presentation/preload/SnakeSkinLoader.h"

namespace brenmoor {

namespace {
// Waits until its loader is ready or destroyed; one serves every loader of a run.
class UntilLoaderSettled final : public CustomYieldInstruction {
public:
    bool keepWaiting() override { return loader && !loader->isReady() && !loader->isDestroyed; }
    std::shared_ptr<SnakeSkinLoader> loader;
};
}  // namespace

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
    auto settled = std::make_shared<UntilLoaderSettled>();
    const std::shared_ptr<CustomYieldInstruction> untilReady = settled;
    while (!alive.expired() && !queue.empty()) {
        std::shared_ptr<SnakeSkinLoader> loader = std::move(queue.front());
        queue.pop_front();
        if (!loader || loader->isDestroyed) continue;
        // The budget is fixed for this loader when its load starts.
        const float budget = maxLoadingTimePerFrame;
        // Named values, not temporaries, are yielded: g++ 12 mishandles temporaries with
        // destructors in yield expressions.
        YieldIterator load = loader->Load(*stopwatch, budget);
        co_yield std::move(load);
        settled->loader = loader;
        co_yield untilReady;
        settled->loader.reset();
    }
    if (alive.expired()) co_return;
    // The handle is left to be replaced by the next run: dropping it here would end the
    // routine from inside itself.
    running_ = false;
}

void SnakeSkinLoadQueue::Destroy() {
    CoroutineManager::StopCoroutineAndSetToNull(coroutine);
    running_ = false;
}

}  // namespace brenmoor

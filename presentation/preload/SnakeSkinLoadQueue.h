#pragma once
// Loads skins one at a time on the shared routine host, spending at most
// `maxLoadingTimePerFrame` milliseconds per frame issuing requests (100 while the match
// loads; the game preloader lowers it once the match has started). A budget change applies
// from the next skin on.
#include <deque>
#include <memory>

#include "engine/Routine.h"
#include "presentation/preload/IStopwatch.h"

namespace brenmoor {

class SnakeSkinLoader;
class YieldIterator;

class SnakeSkinLoadQueue {
public:
    static constexpr float DEFAULT_MAX_LOADING_TIME_PER_FRAME = 100.0f;

    // `stopwatches` makes the clock of each run (the system clock when empty).
    explicit SnakeSkinLoadQueue(StopwatchFactory stopwatches = {});
    ~SnakeSkinLoadQueue();
    SnakeSkinLoadQueue(const SnakeSkinLoadQueue&) = delete;
    SnakeSkinLoadQueue& operator=(const SnakeSkinLoadQueue&) = delete;

    void Enqueue(std::shared_ptr<SnakeSkinLoader> snakeSkinLoader);
    // Stops the running routine; loaders still queued are never loaded.
    void Destroy();
    bool isRunning() const { return running_; }
    std::size_t queuedCount() const { return queue.size(); }

    float maxLoadingTimePerFrame = DEFAULT_MAX_LOADING_TIME_PER_FRAME;
    engine::RoutineHandle coroutine;
    std::deque<std::shared_ptr<SnakeSkinLoader>> queue;

private:
    YieldIterator LoadRoutine();
    StopwatchFactory stopwatches_;
    bool running_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor

#include "engine/MainThreadQueue.h"

#include <atomic>

#include "engine/Engine.h"

namespace brenmoor::engine {

namespace {
std::atomic<std::thread::id> mainThreadId{};
}

void SetMainThread() { mainThreadId.store(std::this_thread::get_id()); }
bool IsMainThread() { return mainThreadId.load() == std::this_thread::get_id(); }
std::thread::id MainThreadId() { return mainThreadId.load(); }

MainThreadQueue& MainThreadQueue::Get() { return Engine::Current().mainThreadQueue(); }

void MainThreadQueue::Enqueue(std::function<void()> callback) {
    if (!callback) return;
    std::lock_guard lock(mutex_);
    callbacks_.push_back(std::move(callback));
}

bool MainThreadQueue::TryDequeue(std::function<void()>& out) {
    std::lock_guard lock(mutex_);
    if (callbacks_.empty()) return false;
    out = std::move(callbacks_.front());
    callbacks_.pop_front();
    return true;
}

std::size_t MainThreadQueue::Drain() {
    std::size_t ran = 0;
    std::function<void()> callback;
    // One at a time, outside the lock: a callback may enqueue more, which run
    // in this same drain after everything queued before them.
    while (TryDequeue(callback)) {
        callback();
        callback = nullptr;
        ++ran;
    }
    return ran;
}

std::size_t MainThreadQueue::Count() const {
    std::lock_guard lock(mutex_);
    return callbacks_.size();
}

void MainThreadQueue::Clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(callbacks_);
    }
}

}  // namespace brenmoor::engine

#pragma once
// Main-thread identity and a first-in first-out queue of callbacks that any
// thread may fill and the main thread drains. One lock keeps one global order
// across all producers.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace brenmoor::engine {

/// Records the calling thread as the main thread (the engine does so when made).
void SetMainThread();
/// True on the thread recorded by SetMainThread.
bool IsMainThread();
std::thread::id MainThreadId();

class MainThreadQueue {
public:
    /// The current engine's queue, drained once per frame before the updates.
    static MainThreadQueue& Get();

    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    /// Adds a callback; safe from any thread.
    void Enqueue(std::function<void()> callback);
    /// Runs callbacks in the order they were added until the queue is empty,
    /// including those added while draining. Returns how many ran.
    std::size_t Drain();
    /// Takes the oldest callback, if any, without running it.
    bool TryDequeue(std::function<void()>& out);
    std::size_t Count() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> callbacks_;
};

}  // namespace brenmoor::engine

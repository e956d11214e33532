#pragma once
// Base of operations that finish on a later frame (scene loads, asset loads,
// template instantiation). Completion is reported on the main thread.

#include <functional>
#include <string>

#include "engine/Event.h"

namespace brenmoor::engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    /// 0..1; 1 once done.
    float progress() const { return done_ ? 1.0f : progress_; }
    /// True when the operation finished without success.
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

    /// Raised once, when the operation completes (successfully or not).
    Event<AsyncOperation&> CompletedEvent;
    /// Calls `callback` at completion, or at once when already complete.
    void OnCompleted(std::function<void(AsyncOperation&)> callback) {
        if (done_) {
            callback(*this);
        } else {
            CompletedEvent.Add(std::move(callback));
        }
    }

protected:
    void SetProgress(float value) { progress_ = value; }
    /// Marks the operation done and raises CompletedEvent (once).
    void Complete(std::string error = {}) {
        if (done_) return;
        done_ = true;
        failed_ = !error.empty();
        error_ = std::move(error);
        progress_ = 1.0f;
        CompletedEvent.Invoke(*this);
        CompletedEvent.Clear();
    }

private:
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0.0f;
    std::string error_;
};

}  // namespace brenmoor::engine

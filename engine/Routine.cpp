/*
 * Drives coroutines across frames: Start runs the first step, each wait writes its wake condition
 * into the shared RoutineState, and the two per-frame passes resume the innermost coroutine once
 * that condition holds. Nested routines share the root's state and hand control back to their
 * parent when they end. An ended or stopped routine goes through Finish, which reports a failure
 * and drops the frame, while its list entry stays until Compact. runDepth_ counts the resumes and
 * list walks in progress, and the lists shrink only when it is zero.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace brenmoor::engine {

// ---- Routine ----

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old frame is freed first; without the self-assignment test above, this would free
        // the very frame being kept.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::IsDone() const { return handle_ && handle_.promise().done; }

// An empty or already ended child does not suspend the parent; await_resume still runs and passes
// on an exception the child holds.
bool Routine::NestedAwaiter::await_ready() const noexcept { return !child.handle_ || child.handle_.promise().done; }

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept {
    RoutinePromise& promise = child.handle_.promise();
    // The child borrows the root's state, so its waits are recorded there, and leaf moves to it so
    // that the next resume enters the child and not the waiting parent.
    promise.state = parent.promise().state;
    promise.continuation = parent;
    if (promise.state) promise.state->leaf = child.handle_;
    return child.handle_;  // the nested routine starts at once
}

void Routine::NestedAwaiter::await_resume() {
    // The failure surfaces at the parent's co_await, where it can be caught. Uncaught, it is
    // stored in the parent's own promise and climbs level by level to the root.
    if (child.handle_ && child.handle_.promise().exception) {
        std::rethrow_exception(std::exchange(child.handle_.promise().exception, nullptr));
    }
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> self) noexcept {
    RoutinePromise& promise = self.promise();
    // The coroutine stays suspended here with its frame intact, so done and exception can still be
    // read; the owning Routine destroys it later.
    promise.done = true;
    if (promise.continuation) {
        // Back to the awaiting routine in the same step.
        if (promise.state) promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    // Reached only without an awaiting parent, so the end of a nested routine does not finish the
    // whole state. The no-op handle returns control to the caller of resume().
    if (promise.state) promise.state->finished = true;
    return std::noop_coroutine();
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> self) {
    RoutineState* state = self.promise().state;
    if (state == nullptr) return;  // not run by a scheduler: stays suspended
    const TimeState& time = state->scheduler->time();
    state->leaf = self;
    state->wait = kind;
    state->predicate = std::move(predicate);
    // A wait begun in frame 10 wakes in frame 11 at the earliest, even for zero seconds, because
    // RunAfterUpdates tests the frame before the time.
    state->wakeFrame = time.frameCount + 1;
    switch (kind) {
        case WaitKind::EndOfFrame:
            // Awaited in frame 10 before the end-of-frame pass it wakes in frame 10; awaited
            // during that pass, in frame 11.
            state->wakeFrame = state->scheduler->InEndOfFrame() ? time.frameCount + 1 : time.frameCount;
            break;
        case WaitKind::ScaledSeconds: state->wakeTime = time.time + seconds; break;
        case WaitKind::RealSeconds: state->wakeTime = time.realtimeSinceStartup + seconds; break;
        default: break;
    }
    state->scheduler->WaitChanged(*state);
}

// ---- RoutineHandle ----

bool RoutineHandle::IsRunning() const { return state_ && !state_->finished && !state_->stopRequested; }

void RoutineHandle::Stop() {
    // The scheduler is a plain pointer. Its destructor finishes the suspended routines, so a
    // handle that outlives it stops at the finished test and does not call into it.
    if (state_ && state_->scheduler && !state_->finished) state_->scheduler->Stop(*this);
}

// ---- RoutineScheduler ----

RoutineScheduler::RoutineScheduler(const TimeState& time) : time_(time) {
    // An exception_ptr cannot be read directly, so it is rethrown here to get at its message.
    onRoutineFailed = [](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Exception(std::string("[Routine] ended by an exception: ") + e.what());
        } catch (...) {
            Log::Exception("[Routine] ended by an unknown exception");
        }
    };
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.IsValid() || routine.IsDone()) return {};
    auto state = std::make_shared<detail::RoutineState>();
    state->scheduler = this;
    state->root = std::move(routine);
    state->root.handle().promise().state = state.get();
    state->leaf = state->root.handle();
    // The raw address serves only as a map key and null test, so it may outlive the component; the
    // weak reference tells whether the component still exists.
    state->ownerKey = owner;
    state->owner = WeakRef<Object>(owner);
    // Listed before the first step runs, so routines started by that step come after this one. A
    // routine that ends within the step still yields a non-empty handle, with IsRunning() false.
    routines_.push_back(state);
    if (owner != nullptr) {
        owner->ownsRoutines_ = true;
        byOwner_[owner].push_back(state);
    }
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::WaitChanged(detail::RoutineState& state) {
    const bool atEndOfFrame = state.wait == detail::WaitKind::EndOfFrame;
    // The flag keeps each routine counted at most once: going from one end-of-frame wait straight
    // to another changes nothing.
    if (atEndOfFrame == state.countedAtEndOfFrame) return;
    state.countedAtEndOfFrame = atEndOfFrame;
    if (atEndOfFrame)
        ++endOfFrameWaits_;
    else
        --endOfFrameWaits_;
}

void RoutineScheduler::Finish(detail::RoutineState& state) {
    // Marked first, so a Stop on this routine from the failure handler or from destructors of the
    // frame's locals returns without doing anything.
    state.finished = true;
    if (state.countedAtEndOfFrame) {
        state.countedAtEndOfFrame = false;
        --endOfFrameWaits_;
    }
    compactDue_ = true;
    state.predicate = nullptr;
    state.leaf = {};
    if (state.root.IsValid() && state.root.handle().promise().exception) {
        std::exception_ptr error = std::exchange(state.root.handle().promise().exception, nullptr);
        if (onRoutineFailed) onRoutineFailed(error);
    }
    // Destroying the frame destroys nested routines held in it.
    Routine dropped = std::move(state.root);
}

void RoutineScheduler::Resume(const std::shared_ptr<detail::RoutineState>& state) {
    if (state->finished) return;
    state->running = true;
    ++runDepth_;
    // Returns when the innermost coroutine waits or the root ends. A throw inside the routine is
    // kept in its promise, so the lines below still run.
    state->leaf.resume();
    --runDepth_;
    state->running = false;
    if (state->finished || state->stopRequested) Finish(*state);
    if (runDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    const auto& state = handle.State();
    if (!state || state->finished || state->scheduler != this) return;
    // A frame that is executing cannot be destroyed, so the request is only noted and Resume
    // finishes the routine once control returns.
    if (state->running) {
        state->stopRequested = true;  // it stops at its next wait
        return;
    }
    Finish(*state);
    if (runDepth_ == 0) Compact();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    if (owner == nullptr || !owner->ownsRoutines_) return;
    const auto found = byOwner_.find(owner);
    if (found == byOwner_.end()) return;
    // Routines that stopping starts for this owner join the list and are stopped too.
    std::vector<std::shared_ptr<detail::RoutineState>>& owned = found->second;
    // Holds back Compact, which could otherwise erase the map entry that owned refers to. The loop
    // goes by index and rereads the size because the list may grow and move.
    ++runDepth_;
    for (std::size_t i = 0; i < owned.size(); ++i) {
        auto state = owned[i];
        if (!state->finished) Stop(RoutineHandle(state));
    }
    if (--runDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll() {
    ++runDepth_;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        if (!state->finished) Stop(RoutineHandle(state));
    }
    if (--runDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (!compactDue_) return;
    compactDue_ = false;
    const auto finished = [](const std::shared_ptr<detail::RoutineState>& s) { return s->finished; };
    // If an owner has three finished routines, the first one met clears all three from the owner's
    // list; the other two then find nothing left to remove.
    std::erase_if(routines_, [&](const std::shared_ptr<detail::RoutineState>& s) {
        if (!s->finished) return false;
        if (s->ownerKey != nullptr) {
            // The owner's finished routines all leave at its first one.
            if (const auto found = byOwner_.find(s->ownerKey); found != byOwner_.end()) {
                std::erase_if(found->second, finished);
                if (found->second.empty()) byOwner_.erase(found);
            }
        }
        return true;
    });
}

void RoutineScheduler::RunAfterUpdates() {
    // Routines started during the pass lie beyond count and are first looked at in the next one;
    // their first step has already run inside Start.
    const std::size_t count = routines_.size();
    ++runDepth_;
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        // Looked at through the list (nothing leaves it while this pass runs); held only when
        // it is stopped or resumed, which may start routines and move the list.
        detail::RoutineState* state = routines_[i].get();
        if (state->finished || state->running) continue;
        if (state->OwnerGone()) {
            Stop(RoutineHandle(routines_[i]));
            continue;
        }
        if (state->wait == detail::WaitKind::EndOfFrame) continue;
        if (time_.frameCount < state->wakeFrame) continue;
        bool ready = false;
        switch (state->wait) {
            case detail::WaitKind::NextFrame: ready = true; break;
            case detail::WaitKind::ScaledSeconds: ready = time_.time >= state->wakeTime; break;
            case detail::WaitKind::RealSeconds: ready = time_.realtimeSinceStartup >= state->wakeTime; break;
            case detail::WaitKind::Until:
            case detail::WaitKind::While: {
                // A copy: the condition may stop this routine, which drops its own.
                std::function<bool()> condition = state->predicate;
                // A missing condition ends either wait: it reads as true for Until and as false
                // for While.
                bool value = condition ? condition() : (state->wait == detail::WaitKind::Until);
                ready = state->wait == detail::WaitKind::Until ? value : !value;
                break;
            }
            case detail::WaitKind::EndOfFrame: break;
        }
        // The condition may have stopped this routine.
        if (ready && !state->finished && !state->stopRequested) {
            const std::shared_ptr<detail::RoutineState> held = routines_[i];
            Resume(held);
        }
    }
    --runDepth_;
    if (runDepth_ == 0) Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    // RunAfterUpdates skips these waits, so this pass alone resumes them.
    if (endOfFrameWaits_ == 0) {
        if (runDepth_ == 0) Compact();
        return;
    }
    // WaitAwaiter reads this flag to move a renewed end-of-frame wait to the next frame.
    inEndOfFrame_ = true;
    const std::size_t count = routines_.size();
    ++runDepth_;
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        const detail::RoutineState* state = routines_[i].get();
        if (state->finished || state->running || state->wait != detail::WaitKind::EndOfFrame) continue;
        if (state->OwnerGone()) {
            Stop(RoutineHandle(routines_[i]));
            continue;
        }
        if (time_.frameCount < state->wakeFrame) continue;
        const std::shared_ptr<detail::RoutineState> held = routines_[i];
        Resume(held);
    }
    --runDepth_;
    inEndOfFrame_ = false;
    if (runDepth_ == 0) Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    // Finished entries can linger until compaction, so the list's size would count too many. A
    // running routine that was asked to stop still counts.
    for (const auto& s : routines_) n += s->finished ? 0 : 1;
    return n;
}

}  // namespace brenmoor::engine

#pragma once
// Waiting routines: C++20 coroutines that run on the main thread across frames.
//
//   engine::Routine Blink(Light* light) {
//       co_await engine::WaitSeconds{0.5f};   // game time, scaled
//       co_await engine::NextFrame{};
//       co_await Fade(light);                 // nested: runs at once, resumes when it ends
//   }
//   handle = component->StartCoroutine(Blink(light));
//
// A routine's first step runs inside StartCoroutine. Afterwards the engine
// resumes it after the frame's updates (next frame, timed and conditional waits)
// or after drawing (EndOfFrame). A routine started by a component stops when
// the component is destroyed or its scene object is deactivated.
// Parameters are copied into the routine: pass by value, not by reference, what
// must outlive the caller's statement.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace brenmoor::engine {

class Component;
class RoutineScheduler;
struct TimeState;
class Routine;
struct RoutinePromise;

namespace detail {

enum class WaitKind { NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until, While };

struct RoutineState;

}  // namespace detail

/// The coroutine type of waiting routines. Move-only; owns its frame until
/// started, after which the engine owns it.
class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle_); }
    /// True when the routine has run to its end.
    bool IsDone() const;

    /// Awaiting a routine runs it as a nested routine of the awaiting one.
    struct NestedAwaiter {
        Routine& child;
        bool await_ready() const noexcept;
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept;
        void await_resume();
    };
    NestedAwaiter operator co_await() & { return NestedAwaiter{*this}; }
    NestedAwaiter operator co_await() && { return NestedAwaiter{*this}; }

    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

struct RoutinePromise {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting routine, when nested
    std::exception_ptr exception;
    bool done = false;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
};

namespace detail {
/// Common part of the waits: records what the routine waits for.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> self);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the next frame, after its updates.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {detail::WaitKind::NextFrame, 0.0, {}}; }
};

/// Resumes at the end of this frame (after drawing), or of the next one when
/// awaited during the end of a frame.
struct EndOfFrame {
    detail::WaitAwaiter operator co_await() const { return {detail::WaitKind::EndOfFrame, 0.0, {}}; }
};

/// Resumes in the first later frame whose game (scaled) time has advanced by
/// `seconds`.
struct WaitSeconds {
    float seconds = 0.0f;
    detail::WaitAwaiter operator co_await() const { return {detail::WaitKind::ScaledSeconds, seconds, {}}; }
};

/// Resumes in the first later frame after `seconds` of real time.
struct WaitRealSeconds {
    float seconds = 0.0f;
    detail::WaitAwaiter operator co_await() const { return {detail::WaitKind::RealSeconds, seconds, {}}; }
};

/// Tests the condition once per frame, from the next frame on; resumes when true.
struct WaitUntil {
    std::function<bool()> predicate;
    detail::WaitAwaiter operator co_await() const { return {detail::WaitKind::Until, 0.0, predicate}; }
};

/// Tests the condition once per frame, from the next frame on; resumes when false.
struct WaitWhile {
    std::function<bool()> predicate;
    detail::WaitAwaiter operator co_await() const { return {detail::WaitKind::While, 0.0, predicate}; }
};

/// Stop handle of a started routine. Empty when nothing was started.
/// Copies refer to the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

    /// True while the routine has neither ended nor been stopped.
    bool IsRunning() const;
    /// Stops the routine and its nested routines; nothing when already over.
    void Stop();
    /// Forgets the routine without stopping it.
    void Reset() { state_.reset(); }
    /// True when the handle refers to a started routine (running or not).
    explicit operator bool() const { return state_ != nullptr; }
    bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }

    const std::shared_ptr<detail::RoutineState>& State() const { return state_; }

private:
    std::shared_ptr<detail::RoutineState> state_;
};

/// Runs routines for one engine. Components reach it through StartCoroutine.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine's first step now and keeps it running. `owner`, when
    /// given, ties the routine's life to that component.
    RoutineHandle Start(Routine routine, Component* owner = nullptr);
    void Stop(const RoutineHandle& handle);
    /// Stops every routine started for this owner.
    void StopAllOf(const Component* owner);
    /// Stops every routine.
    void StopAll();

    /// Resumes the routines whose frame or timed or conditional wait is over.
    void RunAfterUpdates();
    /// Resumes the routines waiting for the end of the frame.
    void RunEndOfFrame();
    /// After a routine's wait changed (it suspended).
    void WaitChanged(detail::RoutineState& state);

    std::size_t RunningCount() const;
    const TimeState& time() const { return time_; }
    bool InEndOfFrame() const { return inEndOfFrame_; }

    /// Called with the failure of a routine that ended by an exception; the
    /// default writes it to the engine log. The routine ends; others go on.
    std::function<void(std::exception_ptr)> onRoutineFailed;

private:
    void Resume(const std::shared_ptr<detail::RoutineState>& state);
    void Finish(detail::RoutineState& state);
    void Compact();

    const TimeState& time_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;  // in the order started
    // Each owner's routines in the order started, so that destroying a component finds its
    // own without walking every routine. Finished ones leave both lists at compaction;
    // references to the lists stay valid until then (rehashing keeps them).
    std::unordered_map<const Component*, std::vector<std::shared_ptr<detail::RoutineState>>> byOwner_;
    // The routines not finished whose wait is for the end of the frame: with none, the end of
    // the frame has nothing to look at (most frames).
    std::size_t endOfFrameWaits_ = 0;
    bool compactDue_ = false;  // some routine finished since the last compaction
    bool inEndOfFrame_ = false;
    int runDepth_ = 0;
};

namespace detail {
struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;  // the innermost routine to resume
    WaitKind wait = WaitKind::NextFrame;
    std::int64_t wakeFrame = 0;
    double wakeTime = 0.0;
    std::function<bool()> predicate;
    const Component* ownerKey = nullptr;  // null: no owner
    WeakRef<Object> owner;

    /// Started for a component that has since been destroyed.
    bool OwnerGone() const { return ownerKey != nullptr && !owner; }
    bool running = false;   // being resumed right now
    bool countedAtEndOfFrame = false;  // in the scheduler's count of end-of-frame waits
    bool finished = false;  // ended or stopped
    bool stopRequested = false;
};
}  // namespace detail

}  // namespace brenmoor::engine

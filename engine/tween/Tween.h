#pragma once
// A tween changes a value over time: after an optional delay it plays one or
// more cycles (restarting or going back and forth), eased, and reports its
// start, updates, completed cycles, completion and kill through callbacks.
// Tweens are made by the factories of Tweens (or Tweens::Sequence) and run
// in a TweenManager; a tween linked to a scene object stops silently once
// that object is destroyed. Handles are shared pointers; a finished tween is
// dropped by its manager, not by its handle.

#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "engine/Object.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace brenmoor::engine {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    /// Eases by a curve over 0..1 instead of a named ease.
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(float seconds);
    /// Number of cycles; -1 repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// True: runs on unscaled time (menus while the game is paused).
    Tween& SetUpdate(bool ignoreTimeScale);
    /// Identifies the tween for Kill(target); set by the factories.
    Tween& SetTarget(const void* target);
    /// Stops the tween silently when the object is destroyed.
    Tween& SetLink(const Object* object);
    /// False keeps a completed tween alive until killed (default true).
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);

    /// Stops the tween; with complete it first jumps to its end (OnComplete runs).
    void Kill(bool complete = false);
    /// Jumps to the end (of the last cycle; infinite loops end their current cycle).
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    /// Back to the start of the delay, not played yet; values are written again on the next update.
    void Restart();
    /// Moves the play head to `seconds` after the start (delay included), firing what it crosses.
    void Goto(float seconds);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !completed_; }
    bool IsComplete() const { return completed_; }
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    const void* target() const { return target_; }
    float delay() const { return delay_; }
    /// One cycle, or all cycles without the delay (infinity for infinite loops).
    float Duration(bool includeLoops = true) const;
    /// Seconds since the start, delay included.
    float Elapsed() const { return elapsed_; }
    int CompletedLoops() const { return completedLoops_; }

    /// Advances by `seconds`; false once the tween is finished or killed.
    bool Advance(float seconds);
    /// Used by sequences: the tween is driven by its parent, not its manager.
    bool nested() const { return nested_; }

protected:
    Tween() = default;
    virtual float CycleDuration() const = 0;
    /// Once, when the delay has passed: starting values are read here.
    virtual void Begin() {}
    /// Writes the value at `seconds` into one cycle (0..CycleDuration).
    virtual void ApplyCycle(float seconds, int cycleIndex) = 0;
    float Eased(float progress) const;

private:
    friend class Sequence;
    bool LinkLost() const { return hasLink_ && !link_; }
    void Evaluate();

    Ease ease_ = Ease::OutQuad;
    std::optional<AnimationCurve> easeCurve_;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool ignoreTimeScale_ = false;
    const void* target_ = nullptr;
    WeakRef<const Object> link_;
    bool hasLink_ = false;
    bool autoKill_ = true;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

    float elapsed_ = 0.0f;
    int completedLoops_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool nested_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

/// A tween of a value through a function of the eased progress (0 at the
/// start, 1 at the end); `begin` runs once when the delay has passed.
class Tweener final : public Tween {
public:
    Tweener(float duration, std::function<void()> begin, std::function<void(float eased)> apply)
        : duration_(duration < 0.0f ? 0.0f : duration), begin_(std::move(begin)), apply_(std::move(apply)) {}

protected:
    float CycleDuration() const override { return duration_; }
    void Begin() override {
        if (begin_) begin_();
    }
    void ApplyCycle(float seconds, int cycleIndex) override;

private:
    float duration_;
    std::function<void()> begin_;
    std::function<void(float)> apply_;
};

/// Tweens laid out on a time line: each starts at its own offset; the
/// sequence drives them (they leave their manager when added).
class Sequence final : public Tween {
public:
    Sequence() = default;
    /// At the end of the time line.
    Sequence& Append(TweenPtr tween);
    /// At the start of the last appended tween.
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(float at, TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float at, Callback callback);

protected:
    float CycleDuration() const override;
    void ApplyCycle(float seconds, int cycleIndex) override;

private:
    struct Child {
        float start = 0.0f;
        TweenPtr tween;
    };
    std::vector<Child> children_;
    float end_ = 0.0f;
    float lastStart_ = 0.0f;
    int cycle_ = 0;
};

}  // namespace brenmoor::engine

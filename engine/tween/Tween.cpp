/*
 * Turns a tween's elapsed time into a cycle index and a position within that cycle. Advance, Goto
 * and Complete lead to Evaluate, which begins the tween once, writes through ApplyCycle, then
 * reports finished cycles, the update and completion in that order. A Tweener writes one eased
 * value; a Sequence passes its own time on to its children through Goto. Callbacks may kill the
 * tween, so killed_ is tested again after they run.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace brenmoor::engine {

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Eased prefers a curve whenever one is set, so a named ease takes effect only once the curve
    // is gone.
    easeCurve_.reset();
    return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
    easeCurve_ = std::move(curve);
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and is stored as -1; 0 becomes 1.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}
Tween& Tween::SetLink(const Object* object) {
    link_ = object;
    // Tells a tween that never had a link from one whose object is gone, as link_ is empty in both
    // cases.
    hasLink_ = object != nullptr;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}
Tween& Tween::OnStart(Callback c) {
    onStart_ = std::move(c);
    return *this;
}
Tween& Tween::OnUpdate(Callback c) {
    onUpdate_ = std::move(c);
    return *this;
}
Tween& Tween::OnStepComplete(Callback c) {
    onStepComplete_ = std::move(c);
    return *this;
}
Tween& Tween::OnComplete(Callback c) {
    onComplete_ = std::move(c);
    return *this;
}
Tween& Tween::OnKill(Callback c) {
    onKill_ = std::move(c);
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    const float cycle = CycleDuration();
    if (!includeLoops) return cycle;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return cycle * static_cast<float>(loops_);
}

float Tween::Eased(float progress) const {
    if (easeCurve_) return easeCurve_->Evaluate(progress);
    return EaseValue(ease_, progress);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    // Complete may already end in Kill through autoKill_, in which case OnKill has run and the
    // next test returns.
    if (complete && !completed_) Complete();
    if (killed_) return;  // a callback of Complete killed it
    killed_ = true;
    if (onKill_) {
        // killed_ is set and the callback moved out before the call, so a Kill from inside it
        // returns at once and OnKill runs no more than once.
        auto callback = std::move(onKill_);
        callback();
    }
}

void Tween::Complete() {
    if (killed_ || completed_ || LinkLost()) return;
    float end = delay_ + Duration(true);
    // An endless tween is given a finite count so that Evaluate can finish it. With delay 1, cycle
    // 2 and elapsed 6, 5 seconds have played, loops_ becomes 3 and the end is 7. The count stays
    // finite afterwards.
    if (loops_ < 0) {
        const float cycle = CycleDuration();
        const float played = std::max(0.0f, elapsed_ - delay_);
        end = delay_ + (cycle > 0.0f ? (std::floor(played / cycle) + 1.0f) * cycle : 0.0f);
        loops_ = cycle > 0.0f ? static_cast<int>(std::floor(played / cycle)) + 1 : 1;
    }
    Goto(end);
}

// started_ stays set, so Begin and OnStart do not run again and the replay uses the starting
// values read the first time. A killed tween stays killed.
void Tween::Restart() {
    elapsed_ = 0.0f;
    completedLoops_ = 0;
    completed_ = false;
    paused_ = false;
}

void Tween::Goto(float seconds) {
    if (killed_) return;
    elapsed_ = std::max(0.0f, seconds);
    Evaluate();
}

bool Tween::Advance(float seconds) {
    if (killed_) return false;
    if (LinkLost()) {
        // Set directly instead of through Kill, so that OnKill stays silent.
        killed_ = true;
        return false;
    }
    // A paused tween still returns true to stay alive; a completed one does so only with autoKill_
    // off.
    if (paused_ || completed_) return !completed_ || !autoKill_;
    elapsed_ += std::max(0.0f, seconds);
    Evaluate();
    return !killed_ && (!completed_ || !autoKill_);
}

void Tween::Evaluate() {
    if (LinkLost()) {
        killed_ = true;
        return;
    }
    if (elapsed_ < delay_) return;
    if (!started_) {
        started_ = true;
        Begin();
        if (onStart_) onStart_();
        if (killed_) return;
    }
    const float cycle = CycleDuration();
    const float played = elapsed_ - delay_;
    int index = 0;
    float local = 0.0f;
    bool done = false;
    // A cycle without length finishes at once on its last index, so every loop still reports its
    // step. Endless loops count as one here.
    if (cycle <= 0.0f) {
        index = std::max(0, loops_ - 1);
        local = 0.0f;
        done = true;
    } else {
        const double cycles = static_cast<double>(played) / static_cast<double>(cycle);
        if (loops_ >= 0 && cycles >= static_cast<double>(loops_)) {
            index = loops_ - 1;
            // The end stays in the last cycle instead of wrapping to the start of the next: 3
            // cycles of 2 seconds at 6 give index 2 and local 2.
            local = cycle;
            done = true;
        } else {
            // The cap keeps the conversion within the range of int on very long runs.
            index = static_cast<int>(std::min(cycles, 2.0e9));
            local = played - static_cast<float>(index) * cycle;
        }
    }
    // Odd cycles run in reverse: with a cycle of 2 and 2.5 played, index is 1, local 0.5 and
    // position 1.5.
    const bool backwards = loopType_ == LoopType::Yoyo && (index % 2) == 1;
    const float position = cycle <= 0.0f ? 0.0f : (backwards ? cycle - local : local);
    ApplyCycle(position, index);
    const int finished = done ? index + 1 : index;
    // A large step reports each cycle it crossed, one call apiece. Moving back reports nothing and
    // does not lower the count.
    while (completedLoops_ < finished && !killed_) {
        ++completedLoops_;
        if (onStepComplete_) onStepComplete_();
    }
    if (killed_) return;
    if (onUpdate_) onUpdate_();
    if (done && !completed_ && !killed_) {
        completed_ = true;
        if (onComplete_) onComplete_();
        // A child of a sequence is spared, because ApplyCycle skips killed children and could not
        // replay it in the next cycle.
        if (autoKill_ && !nested_) Kill(false);
    }
}

void Tweener::ApplyCycle(float seconds, int /*cycleIndex*/) {
    // Without a duration the progress is 1, so the final value is written straight away.
    const float progress = CycleDuration() > 0.0f ? seconds / CycleDuration() : 1.0f;
    if (apply_) apply_(Eased(progress));
}

// ---- Sequence ----

Sequence& Sequence::Insert(float at, TweenPtr tween) {
    if (!tween) return *this;
    tween->nested_ = true;
    at = std::max(0.0f, at);
    float length = tween->delay_ + tween->Duration(true);
    // An endless child takes up one cycle on the time line, which keeps end_ finite.
    if (!std::isfinite(length)) length = tween->delay_ + tween->CycleDuration();
    children_.push_back({at, std::move(tween)});
    lastStart_ = at;
    // A child at 2 with delay 0.5 and two cycles of 1 second moves the end to 4.5, unless it is
    // already later.
    end_ = std::max(end_, at + length);
    return *this;
}

Sequence& Sequence::Append(TweenPtr tween) { return Insert(end_, std::move(tween)); }

Sequence& Sequence::Join(TweenPtr tween) { return Insert(lastStart_, std::move(tween)); }

Sequence& Sequence::AppendInterval(float seconds) {
    end_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback callback) {
    // The callback rides on a tween of zero length as its OnComplete, so it fires when the play
    // head reaches it.
    auto call = std::make_shared<Tweener>(0.0f, nullptr, nullptr);
    call->OnComplete(std::move(callback));
    const float keepEnd = end_;
    const float keepLast = lastStart_;
    Insert(at, std::move(call));
    end_ = std::max(keepEnd, std::max(0.0f, at));
    // Restored so that a later Join lines up with the last real tween and not with the callback.
    lastStart_ = keepLast;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) { return InsertCallback(end_, std::move(callback)); }

float Sequence::CycleDuration() const { return end_; }

void Sequence::ApplyCycle(float seconds, int cycleIndex) {
    if (cycleIndex != cycle_) {
        // A new cycle replays every child from its start.
        cycle_ = cycleIndex;
        for (auto& c : children_) c.tween->Restart();
    }
    for (auto& c : children_) {
        Tween& t = *c.tween;
        if (t.killed_) continue;
        const float local = seconds - c.start;
        // A child not yet reached is left untouched, so its starting values are read only when its
        // turn comes. One that has started is sent to 0 instead, which writes its start value
        // again if it has no delay.
        if (local < 0.0f && !t.started_) continue;
        float length = t.delay_ + t.Duration(true);
        if (!std::isfinite(length)) length = t.delay_ + t.CycleDuration();
        t.Goto(std::clamp(local, 0.0f, length));
    }
}

}  // namespace brenmoor::engine

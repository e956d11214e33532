/*
 * Runs a controller's state machine on one object. Each Tick moves the state time, fires the clip
 * events passed, takes at most one transition and then writes the pose, so a state entered there
 * shows its first pose in the same Tick. Parameters of all types share one float map filled by
 * SetController, and setters ignore names it lacks. The current state is a pointer into the
 * controller's state list, so that list must not be reallocated while in use.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace brenmoor::engine {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    current_ = nullptr;
    stateTime_ = 0.0f;
    if (!controller_) return;
    for (const auto& p : controller_->parameters) {
        // A trigger keeps the initial 0, which means not set. When two parameters share a name,
        // the later one wins.
        Value v{p.type};
        if (p.type == AnimatorParameterType::Float) v.f = p.defaultFloat;
        if (p.type == AnimatorParameterType::Int) v.f = static_cast<float>(p.defaultInt);
        if (p.type == AnimatorParameterType::Bool) v.f = p.defaultBool ? 1.0f : 0.0f;
        values_[p.name] = v;
    }
    const AnimatorState* start =
        controller_->defaultState.empty() ? nullptr : controller_->FindState(controller_->defaultState);
    // An empty or unknown default name falls back to the first state. Without any states there is
    // no current state, and Tick and Sample do nothing.
    if (start == nullptr && !controller_->states.empty()) start = &controller_->states.front();
    if (start != nullptr) Enter(*start, 0.0f);
}

void Animator::SetFloat(const std::string& name, float value) {
    if (auto it = values_.find(name); it != values_.end()) it->second.f = value;
}
void Animator::SetInteger(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
void Animator::SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
void Animator::SetTrigger(const std::string& name) { SetFloat(name, 1.0f); }
void Animator::ResetTrigger(const std::string& name) { SetFloat(name, 0.0f); }
float Animator::GetFloat(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.0f : it->second.f;
}
// Rounds to the nearest integer, so a float parameter of 2.5 reads as 3.
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(std::lround(GetFloat(name))); }
bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0.0f; }
bool Animator::HasParameter(const std::string& name) const { return values_.count(name) != 0; }

bool Animator::Play(const std::string& state, float normalizedTime) {
    if (!controller_) return false;
    const AnimatorState* s = controller_->FindState(state);
    if (s == nullptr) return false;
    Enter(*s, normalizedTime);
    return true;
}

void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    current_ = &state;
    // Without a clip the length is 0, so the state starts at 0 whatever normalized time was asked
    // for.
    const float length = state.clip ? state.clip->length() : 0.0f;
    stateTime_ = normalizedTime * length;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (current_ == nullptr) return info;
    info.name = current_->name;
    if (current_->clip) {
        info.length = current_->clip->length();
        info.loop = current_->clip->isLooping();
        // A clip of no length counts as finished, so exit times up to 1 pass at once.
        info.normalizedTime = info.length > 0.0f ? stateTime_ / info.length : 1.0f;
    }
    return info;
}

bool Animator::Holds(const AnimatorTransition& t) const {
    if (!t.from.empty() && (current_ == nullptr || current_->name != t.from)) return false;
    if (t.from.empty() && current_ != nullptr && current_->name == t.to) return false;  // any-state does not re-enter
    // Compares the unwrapped time: an exit time of 1.5 on a looping clip passes halfway through
    // the second cycle. A state without a clip reports 0, which holds back any exit time above 0.
    if (t.hasExitTime && GetCurrentStateInfo().normalizedTime < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        auto it = values_.find(c.parameter);
        if (it == values_.end()) return false;
        const float v = it->second.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v != 0.0f; break;
            case AnimatorConditionMode::IfNot: ok = v == 0.0f; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::FireEvents(float from, float to) {
    // Standing still or playing backwards fires nothing.
    if (current_ == nullptr || !current_->clip || to <= from) return;
    const AnimationClip& clip = *current_->clip;
    const float length = clip.length();
    // Events at time t fire when the play head moves from before t to t or past it;
    // a looping clip replays them in every cycle crossed.
    auto fire = [&](float a, float b, bool includeStart) {
        for (const auto& e : clip.events()) {
            if ((includeStart ? e.time >= a : e.time > a) && e.time <= b) {
                for (auto* receiver : gameObject().GetComponents<IAnimationEventReceiver>())
                    receiver->OnAnimationEvent(e);
                AnimationEventRaised.Invoke(e);
            }
        }
    };
    if (!clip.isLooping() || length <= 0.0f) {
        // Stops at the clip's end: with length 1, a move from 0.9 to 1.2 fires events in (0.9, 1],
        // and a later move from 1.2 gives an empty range, so nothing repeats. The start is
        // included only from exactly 0, so that events at time 0 fire too.
        fire(from, std::min(to, std::max(length, from)), from == 0.0f);
        return;
    }
    float cycleStart = std::floor(from / length) * length;
    float a = from - cycleStart;
    bool includeStart = from == 0.0f;
    // With length 1, a move from 0.9 to 1.2 fires (0.9, 1] and then 0 to 0.2 with its start
    // included. One call covers at most 1000 cycles; events in cycles beyond that are not fired.
    for (int guard = 0; guard < 1000 && cycleStart < to; ++guard) {
        const float b = std::min(to - cycleStart, length);
        fire(a, b, includeStart);
        cycleStart += length;
        a = 0.0f;
        includeStart = true;
        if (to - cycleStart <= 0.0f) break;
    }
}

void Animator::Tick(float seconds) {
    if (!controller_ || current_ == nullptr) return;
    const float before = stateTime_;
    stateTime_ += seconds * speed * current_->speed;
    FireEvents(before, stateTime_);
    for (const auto& t : controller_->transitions) {
        if (!Holds(t)) continue;
        // Looked up before any trigger is reset, so a transition to an unknown state uses up no
        // trigger and the next one is tried.
        const AnimatorState* to = controller_->FindState(t.to);
        if (to == nullptr) continue;
        for (const auto& c : t.conditions) {
            auto it = values_.find(c.parameter);
            if (it != values_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.f = 0.0f;
        }
        Enter(*to, 0.0f);
        break;
    }
    Sample();
}

void Animator::Sample() {
    if (current_ == nullptr || !current_->clip) return;
    const AnimationClip& clip = *current_->clip;
    const float length = clip.length();
    float t = stateTime_;
    if (clip.isLooping() && length > 0.0f) {
        t = std::fmod(t, length);
        // fmod keeps the sign: when playing backwards, -0.25 in a clip of length 1 becomes 0.75.
        if (t < 0.0f) t += length;
    }
    clip.SampleAnimation(gameObject(), t);
}

void Animator::Update() {
    Tick(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace brenmoor::engine

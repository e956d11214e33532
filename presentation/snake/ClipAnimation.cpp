#include "presentation/snake/ClipAnimation.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace brenmoor {

void ClipAnimation::EnsureStates() {
    if (statesBuilt_) return;
    statesBuilt_ = true;
    states_.clear();
    for (const auto& clip : clips)
        if (clip) states_.push_back(ClipAnimationState{clip});
}

std::vector<ClipAnimationState>& ClipAnimation::states() {
    EnsureStates();
    return states_;
}

void ClipAnimation::Awake() {
    EnsureStates();
    if (playAutomatically && !states_.empty()) states_[0].enabled = true;
}

ClipAnimationState* ClipAnimation::GetState(const std::string& name) {
    EnsureStates();
    for (auto& state : states_)
        if (state.name() == name) return &state;
    return nullptr;
}

bool ClipAnimation::Play(const std::string& name) {
    ClipAnimationState* target = GetState(name);
    if (target == nullptr) return false;
    queued_.clear();
    for (auto& state : states_) state.enabled = false;
    target->enabled = true;
    target->time = 0.0f;
    return true;
}

bool ClipAnimation::Resume(const std::string& name) {
    ClipAnimationState* target = GetState(name);
    if (target == nullptr) return false;
    queued_.clear();
    for (auto& state : states_) state.enabled = false;
    target->enabled = true;
    return true;
}

bool ClipAnimation::CrossFade(const std::string& name, float /*fadeLength*/) { return Play(name); }

bool ClipAnimation::CrossFadeQueued(const std::string& name, float fadeLength) {
    if (GetState(name) == nullptr) return false;
    if (!isPlaying()) return CrossFade(name, fadeLength);
    queued_ = name;
    return true;
}

void ClipAnimation::Stop() {
    queued_.clear();
    for (auto& state : states()) state.enabled = false;
}

bool ClipAnimation::isPlaying() const {
    for (const auto& state : states_)
        if (state.enabled) return true;
    return false;
}

void ClipAnimation::Sample() {
    for (auto& state : states()) {
        if (!state.enabled) continue;
        // A clip that holds one pose needs no time (most pellets idle on one).
        if (state.clip->isConstant()) {
            state.clip->SampleAnimation(gameObject(), state.time);
            return;
        }
        float length = state.length();
        float t = state.time;
        if (state.clip->isLooping() && length > 0.0f) t = std::fmod(t, length);
        if (t < 0.0f) t += length;
        state.clip->SampleAnimation(gameObject(), t);
        return;
    }
}

void ClipAnimation::SampleClip(const engine::AnimationClip& clip, float time) {
    clip.SampleAnimation(gameObject(), time);
}

void ClipAnimation::Update() {
    float dt = engine::Time::deltaTime();
    for (auto& state : states()) {
        if (!state.enabled) continue;
        state.time += dt * state.speed;
        if (!state.clip->isLooping() && state.time >= state.length()) {
            state.time = state.length();
            Sample();
            state.enabled = false;
            if (!queued_.empty()) Play(std::string(queued_));
            return;
        }
        if (!state.clip->isLooping() && state.speed < 0.0f && state.time <= 0.0f) {
            // Played backwards to its start.
            state.time = 0.0f;
            Sample();
            state.enabled = false;
            return;
        }
        break;
    }
    Sample();
}

}  // namespace brenmoor

/*
 * Plays one clip at a time by advancing the time of an enabled row in the shared ClipStateTable
 * and sampling that clip onto the object. Play and Resume enable one row and wake the frame
 * callback; Update advances it, handles the clip's end and rests when no more frames are needed.
 * States are built once, on first use, and are reached through Row by index because their rows can
 * move.
 */
#include "presentation/snake/ClipAnimation.h"

#include <array>
#include <cmath>
#include <span>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace brenmoor {

// The table holds the address of first_ and writes to it when runs move, so the run has to be
// removed before this memory goes.
ClipAnimation::~ClipAnimation() {
    if (first_ != ClipStateTable::kNone) ClipStateTable::Shared().Remove(&first_);
}

// Null clips are skipped, so a state's index can differ from its clip's: with {A, null, B}, B is
// state 1. Later changes to clips do not reach the states.
void ClipAnimation::BuildStates() {
    statesBuilt_ = true;
    stateClips_.clear();
    stateClips_.reserve(clips.size());
    for (const auto& clip : clips)
        if (clip) stateClips_.push_back(clip);
    stateCount_ = static_cast<std::uint32_t>(stateClips_.size());
    // Pellets and coins are made by the hundred with two clips each: their rows are gathered
    // without an allocation of their own.
    constexpr std::size_t kFewClips = 8;
    std::array<const engine::AnimationClip*, kFewClips> few{};
    std::vector<const engine::AnimationClip*> many;
    std::span<const engine::AnimationClip*> rows;
    if (stateClips_.size() <= kFewClips) {
        rows = std::span(few.data(), stateClips_.size());
    } else {
        many.resize(stateClips_.size());
        rows = std::span(many);
    }
    for (std::size_t i = 0; i < stateClips_.size(); ++i) rows[i] = stateClips_[i].get();
    ClipStateTable::Shared().Add(&first_, rows);
}

ClipAnimationStates ClipAnimation::states() {
    EnsureStates();
    return ClipAnimationStates(*this, stateCount_);
}

void ClipAnimation::Awake() {
    EnsureStates();
    ClipStateTable::Shared().SetTarget(first_, &transform());
    if (playAutomatically && stateCount_ > 0) {
        Row(0).enabled = true;
        Wake();
    }
}

int ClipAnimation::FindState(const std::string& name) {
    EnsureStates();
    for (std::uint32_t i = 0; i < stateCount_; ++i)
        if (Row(i).clip->name() == name) return static_cast<int>(i);
    return -1;
}

std::optional<ClipAnimationState> ClipAnimation::GetState(const std::string& name) {
    const int index = FindState(name);
    if (index < 0) return std::nullopt;
    return ClipAnimationState(*this, static_cast<std::size_t>(index));
}

// An unknown name returns before anything is touched, so the current clip and the queue survive.
// Time restarts at 0, but speed stays as it was set.
bool ClipAnimation::Play(const std::string& name) {
    const int target = FindState(name);
    if (target < 0) return false;
    queued_.clear();
    for (std::uint32_t i = 0; i < stateCount_; ++i) Row(i).enabled = false;
    ClipStateRow& row = Row(static_cast<std::size_t>(target));
    row.enabled = true;
    row.time = 0.0f;
    Wake();
    return true;
}

// Time is left alone, so a non-looping clip that ended at its length can be given a negative speed
// and run back to 0. Play would set it to 0 and end it on the next update.
bool ClipAnimation::Resume(const std::string& name) {
    const int target = FindState(name);
    if (target < 0) return false;
    queued_.clear();
    for (std::uint32_t i = 0; i < stateCount_; ++i) Row(i).enabled = false;
    Row(static_cast<std::size_t>(target)).enabled = true;
    Wake();
    return true;
}

bool ClipAnimation::CrossFade(const std::string& name, float /*fadeLength*/) { return Play(name); }

// One name is held, and a later call replaces it. A looping clip never ends, so behind one the
// name waits until Play, Resume or Stop clears it.
bool ClipAnimation::CrossFadeQueued(const std::string& name, float fadeLength) {
    if (FindState(name) < 0) return false;
    if (!isPlaying()) return CrossFade(name, fadeLength);
    queued_ = name;
    return true;
}

void ClipAnimation::Stop() {
    queued_.clear();
    keepPosing_ = false;
    EnsureStates();
    for (std::uint32_t i = 0; i < stateCount_; ++i) Row(i).enabled = false;
    Rest();
}

void ClipAnimation::KeepPosing() {
    keepPosing_ = true;
    Wake();
}

// A resting animation still counts as playing while a held looping pose keeps its row enabled.
bool ClipAnimation::isPlaying() const {
    for (std::uint32_t i = 0; i < stateCount_; ++i)
        if (Row(i).enabled) return true;
    return false;
}

void ClipAnimation::SampleState(std::size_t index) {
    const ClipStateRow& state = Row(index);
    const engine::AnimationClip& clip = *state.clip;
    // A clip that holds one pose needs no time (most pellets idle on one).
    if (clip.isConstant()) {
        clip.SampleAnimation(gameObject(), state.time);
        return;
    }
    float length = clip.length();
    float t = state.time;
    // The wrap is local to this sample and the stored time is not changed: at length 2, time 5
    // samples 1 and time -0.5 samples 1.5.
    if (clip.isLooping() && length > 0.0f) t = std::fmod(t, length);
    if (t < 0.0f) t += length;
    clip.SampleAnimation(gameObject(), t);
}

void ClipAnimation::Sample() {
    EnsureStates();
    for (std::uint32_t i = 0; i < stateCount_; ++i) {
        if (!Row(i).enabled) continue;
        SampleState(i);
        return;
    }
}

void ClipAnimation::SampleClip(const engine::AnimationClip& clip, float time) {
    clip.SampleAnimation(gameObject(), time);
}

void ClipAnimation::Update() {
    EnsureStates();
    const float dt = engine::Time::deltaTime();
    ClipStateTable& table = ClipStateTable::Shared();
    // The animations the walk reaches next lie in the rows after this one's.
    if (stateCount_ > 0) table.PrefetchAfter(first_);
    for (std::uint32_t i = 0; i < stateCount_; ++i) {
        ClipStateRow& state = Row(i);
        if (!state.enabled) continue;
        state.time += dt * state.speed;
        const engine::AnimationClip& clip = *state.clip;
        // Clamping before sampling makes the last pose exact: with length 1, time 0.98 and a step
        // of 0.04 give 1.02, which is sampled at 1.
        if (!clip.isLooping() && state.time >= clip.length()) {
            state.time = clip.length();
            // Sampling may make or destroy animations (a pose that activates an object): the
            // row is looked up again after it.
            SampleState(i);
            Row(i).enabled = false;
            // Play takes the name by reference and clears queued_, so it is passed a copy.
            if (!queued_.empty())
                Play(std::string(queued_));
            else
                Rest();
            return;
        }
        if (!clip.isLooping() && state.speed < 0.0f && state.time <= 0.0f) {
            // Played backwards to its start.
            state.time = 0.0f;
            SampleState(i);
            Row(i).enabled = false;
            Rest();
            return;
        }
        SampleState(i);
        // A looping held pose is written: the next frames would write it again unchanged.
        if (clip.isLooping() && clip.isConstant() && !keepPosing_) Rest();
        return;
    }
    // Nothing plays.
    Rest();
}

}  // namespace brenmoor

#pragma once
// Plays animation clips by name on its object, one at a time (a cross-fade switches at
// once): each clip has a state with its own time and speed that the snake's segments and
// eggs read and set. Sampled onto the object and its descendants every frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimationClip.h"

namespace brenmoor {

struct ClipAnimationState {
    std::shared_ptr<const engine::AnimationClip> clip;
    float time = 0.0f;  // seconds
    float speed = 1.0f;
    bool enabled = false;

    const std::string& name() const { return clip->name(); }
    float length() const { return clip ? clip->length() : 0.0f; }
    float normalizedTime() const {
        float l = length();
        return l > 0.0f ? time / l : 0.0f;
    }
    void SetNormalizedTime(float value) { time = value * length(); }
};

class ClipAnimation : public engine::Cloneable<ClipAnimation> {
public:
    ClipAnimation() = default;
    ClipAnimation(const ClipAnimation& other)
        : Cloneable(other), clips(other.clips), playAutomatically(other.playAutomatically) {}

    // Template: the clips, the first one played on wake when playAutomatically is set.
    std::vector<std::shared_ptr<const engine::AnimationClip>> clips;
    bool playAutomatically = true;

    void Awake() override;
    void Update() override;

    // False (nothing changes) for a clip it does not hold.
    bool Play(const std::string& name);
    bool CrossFade(const std::string& name, float fadeLength);
    // Plays the clip on from its state's time and speed (a negative speed plays it backwards,
    // ending at its start); false for a clip it does not hold.
    bool Resume(const std::string& name);
    // Plays the clip once the playing one has ended (at once when none plays).
    bool CrossFadeQueued(const std::string& name, float fadeLength);
    const std::string& queuedClip() const { return queued_; }
    void Stop();
    bool isPlaying() const;
    ClipAnimationState* GetState(const std::string& name);
    std::vector<ClipAnimationState>& states();
    // Writes the playing state's pose without advancing.
    void Sample();
    // Poses the object with a clip at a time, whether or not it is playing.
    void SampleClip(const engine::AnimationClip& clip, float time);

private:
    void EnsureStates();
    std::vector<ClipAnimationState> states_;
    bool statesBuilt_ = false;
    std::string queued_;
};

}  // namespace brenmoor

#pragma once
// Plays animation clips by name on its object, one at a time (a cross-fade switches at
// once): each clip has a state with its own time and speed that the snake's segments and
// eggs read and set. Sampled onto the object and its descendants every frame.
//
// An animation with nothing to do rests: the frame's update walk passes it by until Play or
// Resume gives it work again. That is when it plays nothing (stopped, or its clip ended) and
// when it plays a looping clip that holds one pose (most idle pellets and coins): the pose is
// written once and stays, and the clip's time stands still meanwhile (it changes no pose).
// Whatever else writes the posed values while such a clip plays (a pellet flying into a
// mouth) calls KeepPosing first, so that the pose is written again each frame as before.
//
// The states live in the shared clip state table (ClipAnimationStates.h), one run of rows per
// animation; a ClipAnimationState is a view of one of them, by the animation and the clip's
// place. A view is valid while its animation lives: across frames, hold the animation
// (WeakRef) and ask it again.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimationClip.h"
#include "presentation/snake/ClipAnimationStates.h"

namespace brenmoor {

class ClipAnimation;

class ClipAnimationState {
public:
    ClipAnimationState(ClipAnimation& owner, std::size_t index) : owner_(&owner), index_(index) {}

    const engine::AnimationClip* clip() const { return row().clip; }
    const std::string& name() const { return clip()->name(); }
    float time() const { return row().time; }  // seconds
    void SetTime(float value) { row().time = value; }
    float speed() const { return row().speed; }
    void SetSpeed(float value) { row().speed = value; }
    bool enabled() const { return row().enabled; }
    float length() const {
        const engine::AnimationClip* c = clip();
        return c ? c->length() : 0.0f;
    }
    float normalizedTime() const {
        float l = length();
        return l > 0.0f ? time() / l : 0.0f;
    }
    void SetNormalizedTime(float value) { SetTime(value * length()); }

private:
    ClipStateRow& row() const;
    ClipAnimation* owner_;
    std::size_t index_;
};

/// An animation's states in clip order, as views.
class ClipAnimationStates {
public:
    class iterator {
    public:
        using value_type = ClipAnimationState;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(ClipAnimation* owner, std::size_t index) : owner_(owner), index_(index) {}
        ClipAnimationState operator*() const { return ClipAnimationState(*owner_, index_); }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const iterator& other) const { return index_ == other.index_; }

    private:
        ClipAnimation* owner_ = nullptr;
        std::size_t index_ = 0;
    };

    ClipAnimationStates(ClipAnimation& owner, std::size_t count) : owner_(&owner), count_(count) {}
    iterator begin() const { return iterator(owner_, 0); }
    iterator end() const { return iterator(owner_, count_); }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    ClipAnimationState operator[](std::size_t index) const { return ClipAnimationState(*owner_, index); }
    ClipAnimationState front() const { return (*this)[0]; }

private:
    ClipAnimation* owner_;
    std::size_t count_;
};

class ClipAnimation : public engine::Cloneable<ClipAnimation> {
    // What an update reads first, next to the component's own fields: the run's first row in the
    // table, kept in step by the table (kNone: no states), and its length.
    std::uint32_t first_ = ClipStateTable::kNone;
    std::uint32_t stateCount_ = 0;
    bool statesBuilt_ = false;

public:
    ClipAnimation() = default;
    ClipAnimation(const ClipAnimation& other)
        : Cloneable(other), clips(other.clips), playAutomatically(other.playAutomatically) {}
    ClipAnimation& operator=(const ClipAnimation&) = delete;
    ~ClipAnimation() override;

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
    // Writes a held pose every frame again until the next Stop (see above).
    void KeepPosing();
    // Whether the update walk passes it by (it has nothing to do).
    bool resting() const { return frameCallbackIdle(engine::kFrameUpdate); }
    bool isPlaying() const;
    std::optional<ClipAnimationState> GetState(const std::string& name);
    ClipAnimationStates states();
    // Writes the playing state's pose without advancing.
    void Sample();
    // Poses the object with a clip at a time, whether or not it is playing.
    void SampleClip(const engine::AnimationClip& clip, float time);

private:
    friend class ClipAnimationState;

    void EnsureStates() {
        if (!statesBuilt_) BuildStates();
    }
    void BuildStates();
    // The clip state's row; looked up at each use, as making or destroying animations moves rows.
    ClipStateRow& Row(std::size_t index) const {
        return ClipStateTable::Shared().row(first_ + static_cast<std::uint32_t>(index));
    }
    int FindState(const std::string& name);
    void SampleState(std::size_t index);
    void Rest() { SetFrameCallbackIdle(engine::kFrameUpdate, true); }
    void Wake() { SetFrameCallbackIdle(engine::kFrameUpdate, false); }

    // What keeps the rows' clips alive (the clips when the states were made).
    std::vector<std::shared_ptr<const engine::AnimationClip>> stateClips_;
    std::string queued_;
    bool keepPosing_ = false;
};

inline ClipStateRow& ClipAnimationState::row() const { return owner_->Row(index_); }

}  // namespace brenmoor

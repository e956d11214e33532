#pragma once
// The two-slot play queue of one animated component: the playing clip and at most one
// queued clip that cross-fades in before the first one ends.

#include <array>
#include <cstdint>
#include <limits>

#include "presentation/animation/AnimationClipValueTypeGroup.h"

namespace brenmoor {

struct AnimationTransformState {
    static constexpr int SIZE = 12;

    std::int32_t clipIndex = -1;                          // negative: a free slot
    float startTime = std::numeric_limits<float>::max();  // seconds from the queue's start
    float fadeLength = 0.0f;

    bool isFree() const { return clipIndex < 0; }
    static AnimationTransformState Reset() { return {}; }
};
static_assert(sizeof(AnimationTransformState) == AnimationTransformState::SIZE);

struct AnimationTransformPlayQueue {
    static constexpr int STATE_COUNT = 2;
    static constexpr const char* QUEUE_FULL_MESSAGE = "Can't queue up more animations!";

    float startTime = 0.0f;  // game time at which the queue started
    std::array<AnimationTransformState, STATE_COUNT> states{};

    void Play(int clipIndex, float time);
    /// Throws std::out_of_range with QUEUE_FULL_MESSAGE when both slots are taken (nothing changes).
    void CrossFadeQueued(const AnimationClipValueTypeGroup& clipGroup, int clipIndex, float time, float fadeLength);
    /// The state at `time` seconds since the queue's start, and its slot.
    const AnimationTransformState& GetState(float time, int& index) const;
    void ResetStates();
};

}  // namespace brenmoor

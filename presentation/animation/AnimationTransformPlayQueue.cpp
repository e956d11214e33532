/*
 * Keeps the playing clip in slot 0 and the queued one in slot 1, with slot times counted from the
 * queue's startTime.
 */
#include "presentation/animation/AnimationTransformPlayQueue.h"

#include <stdexcept>

namespace brenmoor {

void AnimationTransformPlayQueue::Play(int clipIndex, float time) {
    ResetStates();
    startTime = time;
    states[0].clipIndex = clipIndex;
    states[0].startTime = 0.0f;
}

void AnimationTransformPlayQueue::CrossFadeQueued(const AnimationClipValueTypeGroup& clipGroup, int clipIndex,
                                                  float time, float fadeLength) {
    // With nothing playing there is nothing to fade from, so the clip starts at once.
    if (states[0].isFree()) {
        startTime = time;
        states[0].clipIndex = clipIndex;
        states[0].startTime = 0.0f;
        return;
    }
    // Slot 1 stays taken after its fade ends, until Play or ResetStates clears it.
    if (!states[1].isFree()) throw std::out_of_range(QUEUE_FULL_MESSAGE);
    const AnimationTransformState& playing = states[0];
    states[1].clipIndex = clipIndex;
    // A clip of length 2 started at 0 with a fade of 0.5 is joined at 1.5.
    states[1].startTime = playing.startTime + clipGroup.clips[playing.clipIndex].length - fadeLength;
    states[1].fadeLength = fadeLength;
}

const AnimationTransformState& AnimationTransformPlayQueue::GetState(float time, int& index) const {
    // A free slot 1 starts at the largest float, so slot 0 wins without a separate check.
    index = time >= states[1].startTime ? 1 : 0;
    return states[static_cast<std::size_t>(index)];
}

void AnimationTransformPlayQueue::ResetStates() {
    for (auto& state : states) state = AnimationTransformState::Reset();
}

}  // namespace brenmoor

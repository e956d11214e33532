#pragma once
// A waiting routine for a simple clip animation.
#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor {

// A clip animation: anything that tells whether it still plays.
struct AnimationUtils {
    // Tested each frame (at once when it does not play); ends when the object is destroyed.
    template <typename Animation>
    static engine::Routine WaitForAnimationToStop(engine::WeakRef<Animation> animation) {
        while (animation && animation->isPlaying()) co_await engine::NextFrame{};
    }
};

}  // namespace brenmoor

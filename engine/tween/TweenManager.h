#pragma once
// Runs tweens each frame. Default() is the manager of the running engine: on
// first use it makes a hidden scene object, kept across scene loads, whose
// update advances it by the frame's scaled (or unscaled) time. Tests may make
// their own manager and advance it by hand.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace brenmoor::engine {

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Default();

    void Add(TweenPtr tween);
    /// Advances every playing tween; tweens added meanwhile start on the next update.
    void Update(float deltaTime, float unscaledDeltaTime);
    /// Kills the tweens with this target; returns how many.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    std::size_t ActiveCount() const;

private:
    std::vector<TweenPtr> tweens_;
};

}  // namespace brenmoor::engine

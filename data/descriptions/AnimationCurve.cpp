/*
 * Finds the first key at or after the time and blends from the key before it.
 */
#include "data/descriptions/AnimationCurve.h"

namespace brenmoor {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 1.0f;
    // The negated test also sends NaN to the first key's value.
    if (!(time > keys.front().time)) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float span = b.time - a.time;
            return span > 0.0f ? a.value + (b.value - a.value) * ((time - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

}  // namespace brenmoor
